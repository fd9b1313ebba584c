// Keys and the gamepad over a small canvas: which control each key press focuses, what
// Interact presses, and where the focus goes when a panel opens and closes.

#include <string>
#include <vector>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/RectTransform.h"
#include "engine/components/ui/Slider.h"
#include "engine/components/ui/UiImage.h"
#include "engine/data/Registry.h"
#include "engine/services/InputBindings.h"
#include "game/level/ShowHide.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

// A menu of four buttons:   Play  Shop         and a slider under them:  Volume
//                           Quit  Help
class FocusTest : public FrontEndTest {
 protected:
  // Positions count upwards, so Play at 700 lies above Quit at 450. The closing frame lets the UI
  // see the controls and put the focus on Play, where the tests start.
  void SetUp() override {
    canvas = world->create("Menu");
    canvas->addComponent<Canvas>();
    button("Play", 600, 700);
    button("Shop", 1300, 700);
    button("Quit", 600, 450);
    button("Help", 1300, 450);
    auto* volume = control("Volume", canvas, 900, 200);
    slider = volume->addComponent<Slider>();
    slider->value = 0.5f;
    frames(1);
  }
  // All controls have the same size, so their positions alone decide which one is next in a
  // direction.
  Object* control(const std::string& name, Object* parent, float x, float y) {
    Object* o = world->create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->position = {x, y};
    rt->size = {400, 120};
    o->addComponent<UiImage>();
    return o;
  }
  Button* button(const std::string& name, float x, float y, Object* parent = nullptr) {
    return control(name, parent ? parent : canvas, x, y)->addComponent<Button>();
  }
  // Makes `b` hide `target` when clicked.
  static void hides(Button& b, Object& target) {
    // The click is bound as data: the target, its registered type and the operation found by name.
    const TypeInfo* type = Registry::instance().find("ShowHide");
    // Added only if absent, so several buttons can hide one target through a single component.
    if (!target.get<game::ShowHide>()) target.addComponent<game::ShowHide>();
    b.onClick.bindings.push_back({&target, type, type->op("Hide"), {}});
  }
  // A panel over the whole canvas with an OK and a Cancel button; OK closes it.
  Object* openPanel() {
    Object* p = world->create("Panel", canvas);
    auto* rt = p->addComponent<RectTransform>();
    // Anchors at opposite corners with a size of zero stretch the panel over its whole parent.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->size = {0, 0};
    p->addComponent<UiImage>();
    // OK is made before Cancel, which makes it the panel's first button and the one that gets the
    // focus.
    hides(*button("OK", 760, 500, p), *p);
    button("Cancel", 1160, 500, p);
    // The focus moves into the panel during a frame, so callers can check it as soon as this
    // returns.
    frames(1);
    return p;
  }
  // Taps a physical key (as the keyboard would) for one frame.
  void tap(const std::string& name) {
    // Opening a new input frame first ties the press to the world frame that follows, so two taps
    // of one key count as two presses.
    input.beginFrame();
    ASSERT_TRUE(input.pressKey(name)) << name;
    world->frame(kFrame);
  }
  std::string focused() const {
    Component* c = ui->focused();
    return c ? c->object().name() : "(none)";
  }
  Object* canvas = nullptr;
  Slider* slider = nullptr;
};

// Keys are pressed in order, starting from the focus on Play; the name is where the focus must
// end.
struct KeysCase {
  std::vector<std::string> keys;
  const char* focused;
};

class FocusKeysTest : public FocusTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(FocusKeysTest, KeyPressesMoveTheFocus) {
  for (const std::string& k : GetParam().keys) {
    // The pair is not a key name, so Shift is held down around a press of Tab and let go after the
    // frame, or it would affect the next key.
    if (k == "Shift+Tab") {
      input.beginFrame();
      input.setKey("LeftShift", true);
      input.pressKey("Tab");
      world->frame(kFrame);
      input.setKey("LeftShift", false);
    } else {
      tap(k);
    }
  }
  EXPECT_EQ(focused(), GetParam().focused);
}

// Arrows stop at the edge, so Right twice stays on Shop. Tab goes Play, Shop, Quit, Help, Volume
// and wraps: five presses return to Play, and Shift+Tab from Play lands on Volume. Up from Volume
// reaches Quit, 300 to the side, not Help, 400 to the side.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocusKeysTest,
    ::testing::Values(KeysCase{{}, "Play"}, KeysCase{{"Right"}, "Shop"},
                      KeysCase{{"Right", "Right"}, "Shop"}, KeysCase{{"Down"}, "Quit"},
                      KeysCase{{"Down", "Right"}, "Help"}, KeysCase{{"Down", "Down"}, "Volume"},
                      KeysCase{{"Down", "Down", "Up"}, "Quit"},
                      KeysCase{{"Tab", "Tab", "Tab"}, "Help"},
                      KeysCase{{"Tab", "Tab", "Tab", "Tab", "Tab"}, "Play"},
                      KeysCase{{"Shift+Tab"}, "Volume"}, KeysCase{{"Left"}, "Play"}));

TEST_F(FocusTest, TheGamepadMovesAndPressesAsTheKeysDo) {
  input.beginFrame();
  input.setPadButton(padbutton::DpadRight, true);
  world->frame(kFrame);
  // Released after its frame so that the pad button is not still held while the stick is tested.
  input.setPadButton(padbutton::DpadRight, false);
  EXPECT_EQ(focused(), "Shop");
  // The stick moves once per push, not once per frame.
  input.setAxisSource(AxisSource::Controller, "Vertical", -1.0f);
  // The stick stays down for all five frames. One step leads from Shop to Help; a second would go
  // on to Volume.
  frames(5);
  EXPECT_EQ(focused(), "Help");
  input.setAxisSource(AxisSource::Controller, "Vertical", 0.0f);
  frames(1);
  // The marker makes the press visible: the button hides it, so an inactive marker means the click
  // went through.
  Object* marker = world->create("Marker");
  hides(*at("/Menu/Help")->get<Button>(), *marker);
  input.beginFrame();
  input.setPadButton(padbutton::A, true);
  world->frame(kFrame);
  EXPECT_FALSE(marker->activeSelf()) << "gamepad A pressed the focused button";
}

TEST_F(FocusTest, InteractKeysPressTheFocusedButtonAndSlidersTakeLeftAndRight) {
  for (const char* key : {"Enter", "Space", "E"}) {
    // Bindings pile up on Play, so each key needs a fresh marker: the earlier ones are hidden
    // already and would prove nothing.
    Object* marker = world->create("Marker");
    hides(*at("/Menu/Play")->get<Button>(), *marker);
    tap(key);
    EXPECT_FALSE(marker->activeSelf()) << key;
  }
  tap("Down");
  tap("Down");
  ASSERT_EQ(focused(), "Volume");
  tap("Right");
  // A press moves the value by 0.1, from 0.5 to 0.6, and two presses the other way bring it to
  // 0.4. Left and Right change the slider and leave the focus alone.
  EXPECT_FLOAT_EQ(slider->value, 0.6f);
  tap("Left");
  tap("Left");
  EXPECT_FLOAT_EQ(slider->value, 0.4f);
  EXPECT_EQ(focused(), "Volume");
}

TEST_F(FocusTest, APanelTakesTheFocusAndGivesItBackWhenItCloses) {
  // The focus is first taken to Help, so that its return can be told from a fresh start on Play.
  tap("Down");
  tap("Right");
  ASSERT_EQ(focused(), "Help");
  Object* panel = openPanel();
  EXPECT_EQ(focused(), "OK") << "the panel's first button";
  tap("Right");
  EXPECT_EQ(focused(), "Cancel");
  // Volume lies below Cancel on the canvas, so only the panel keeps the focus from going there.
  tap("Down");
  EXPECT_EQ(focused(), "Cancel") << "the menu under the panel is out of reach";
  tap("Left");
  tap("Enter");
  EXPECT_FALSE(panel->activeSelf());
  // Enter closed the panel in its own frame; one more runs before the focus is checked on the
  // menu.
  frames(1);
  EXPECT_EQ(focused(), "Help") << "back where it was on the menu";
}

TEST_F(FocusTest, HiddenAndDisabledButtonsAreSkipped) {
  // One button is hidden and the other merely cannot be used. Tab passes over both, so from Play
  // it goes straight to Help.
  at("/Menu/Shop")->setActive(false);
  at("/Menu/Quit")->get<Button>()->interactable = false;
  frames(1);
  tap("Tab");
  EXPECT_EQ(focused(), "Help");
  tap("Tab");
  EXPECT_EQ(focused(), "Volume");
}

TEST_F(FocusTest, InPlayTheKeysBelongToTheGameUntilAPanelIsUp) {
  // The walking mother, or the vehicle of a course.
  for (const char* tag : {"Player", "bicycle"}) {
    // Adds the tag to any failure message, which would otherwise not tell the two rounds apart.
    SCOPED_TRACE(tag);
    Object* player = world->create("Rider");
    player->setTag(tag);
    frames(1);
    EXPECT_EQ(focused(), "(none)");
    EXPECT_FALSE(ui->navigating());
    Object* panel = openPanel();
    EXPECT_TRUE(ui->navigating());
    EXPECT_EQ(focused(), "OK");
    // Both objects go before the next round; a player left over from the first tag would hide a
    // failure of the second.
    world->destroy(panel);
    world->destroy(player);
    frames(1);
  }
}

}  // namespace
}  // namespace engine::test
