// The gameplay HUD and panels laid out for windows of other shapes than 16:9: in each,
// no two buttons shown together overlap, and every text lies inside the window.

#include <optional>
#include <string>
#include <vector>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Text.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

// Loads the Gameplay scene at several window shapes and compares the rectangles the UI gives for
// its parts. SetUp fixes the target size and runs the frames that lay the scene out. Each test
// then activates the objects it wants, gathers them as path and rectangle pairs, and passes the
// list to expectApart and expectInside. No frame runs between activating an object and reading its
// rectangle, so the UI must answer for the active state at the moment of the call.
struct Shape {
  const char* name;
  glm::ivec2 pixels;
};

class HudLayoutTest : public FrontEndTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    world->scenes().setBuildList({"Splash", "MainMenu", "LevelSelection", "Gameplay"});
    load("Gameplay");
    // Set before the two frames below, so that the layout they run is for this shape and not for
    // the default size.
    render.setTargetSize(GetParam().pixels);
    frames(2);
  }
  struct Placed {
    std::string path;
    // The x and y of one corner, then width in z and height in w, in the units of canvasSize().
    glm::vec4 rect;
  };
  // The laid-out buttons and texts under `root` (itself included) that are shown now.
  std::vector<Placed> shown(Object& root, bool buttons) {
    std::vector<Placed> out;
    std::vector<Component*> found;
    if (buttons) {
      std::vector<Button*> b;
      root.getAllInChildren(b);
      found.assign(b.begin(), b.end());
    } else {
      std::vector<Text*> t;
      root.getAllInChildren(t);
      found.assign(t.begin(), t.end());
    }
    for (Component* c : found)
      if (auto r = ui->rectOf(c->object())) out.push_back({c->object().path(), *r});
    return out;
  }
  // The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 with
  // width 100 against x 100 fails 100 < 0 + 100.
  static bool overlap(glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  }
  void expectInside(const std::vector<Placed>& items) {
    const glm::vec2 c = ui->canvasSize();
    for (const Placed& p : items) {
      EXPECT_GE(p.rect.x, 0.0f) << p.path;
      EXPECT_GE(p.rect.y, 0.0f) << p.path;
      EXPECT_LE(p.rect.x + p.rect.z, c.x) << p.path;
      EXPECT_LE(p.rect.y + p.rect.w, c.y) << p.path;
    }
  }
  void expectApart(const std::vector<Placed>& items) {
    // Starting j after i compares each pair once and never an item with itself; six items make 15
    // pairs.
    for (std::size_t i = 0; i < items.size(); ++i)
      for (std::size_t j = i + 1; j < items.size(); ++j)
        EXPECT_FALSE(overlap(items[i].rect, items[j].rect))
            << items[i].path << " and " << items[j].path << " at " << GetParam().name;
  }
  // A HUD in play: every HUD line shown, with the pause button and one action button.
  std::vector<Placed> playHud(const char* action) {
    at("/Canvas/ObjectivesPanel")->setActive(false);
    for (const char* p : {"/Canvas/Objective2", "/Canvas/CarUI"}) at(p)->setActive(true);
    at(action)->setActive(true);
    std::vector<Placed> items;
    for (const char* p : {"/Canvas/Timer", "/Canvas/Objective", "/Canvas/Objective2",
                          "/Canvas/CarUI", "/Canvas/Pause", action})
      if (auto r = ui->rectOf(*at(p))) items.push_back({p, *r});
    return items;
  }
};

TEST_P(HudLayoutTest, ThePlayHudKeepsItsPartsApartAndInside) {
  for (const char* action : {"/Canvas/Interact", "/Canvas/Drive", "/Canvas/WakeUp"}) {
    const std::vector<Placed> hud = playHud(action);
    // playHud drops a part that has no rectangle, so the count catches one that failed to show
    // before the other checks pass without it.
    ASSERT_EQ(hud.size(), 6u);
    expectApart(hud);
    expectInside(hud);
    // playHud only turns actions on, so this one must go before the next is tried.
    at(action)->setActive(false);
  }
}

TEST_P(HudLayoutTest, EachPanelKeepsItsButtonsApartAndItsTextInside) {
  for (const char* panel :
       {"/Canvas/ObjectivesPanel", "/Canvas/PausePanel", "/Canvas/PausePanel2",
        "/Canvas/CompletePanel", "/Canvas/FailedPanel", "/Canvas/ConnectInternet"}) {
    Object& p = *at(panel);
    p.setActive(true);
    const std::vector<Placed> buttons = shown(p, true);
    EXPECT_FALSE(buttons.empty()) << panel;
    expectApart(buttons);
    expectInside(buttons);
    std::vector<Placed> texts = shown(p, false);
    expectInside(texts);
    // The title and the other lines stay clear of the buttons.
    std::erase_if(texts,
                  [](const Placed& t) { return t.path.find("/Label") != std::string::npos; });
    // A text whose path begins with a button's path belongs to that button and may lie on it; the
    // other pairs must not overlap.
    for (const Placed& t : texts)
      for (const Placed& b : buttons)
        if (t.path.rfind(b.path, 0) != 0) {
          EXPECT_FALSE(overlap(t.rect, b.rect)) << t.path << " on " << b.path;
        }
    p.setActive(false);
  }
}

// The ratios are 4:3, 21:9 and 9:16. The last argument makes the shape's name the suffix of the
// test name, so it must hold only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutTest,
                         ::testing::Values(Shape{"FourByThree", {1440, 1080}},
                                           Shape{"TwentyOneByNine", {2520, 1080}},
                                           Shape{"Portrait", {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
