// The on-screen controls of the Bike template: a finger (or the mouse) held on a button
// holds its control in the controlHub record, several at once; pause hides them; every
// window shape keeps them inside the screen and apart.

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/null/NullRender.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "game/vehicles/VehicleYardFixture.h"
#include "game/vehicles/controlHub.h"

namespace game::test {
namespace {

// Plays scripted mouse and touch input on the HUD and checks what reaches the bike's controlHub,
// the world's time scale and the HUD's CanvasGroup. Tests find a button by its scene path, aim at
// the centre of the rectangle the UiSystem laid out, then run step() before they read a result.
// Input set without a following step has not reached the hub yet. The scene, the UiSystem and the
// null renderer depend on one another, so they are taken down in that order.
class VehicleHudTest : public VehicleYardFixture {
 protected:
  void SetUp() override {
    render.setTargetSize({1920, 1080});
    input.setCanvas({1920, 1080}, 1.0f);
    ui = std::make_unique<engine::UiSystem>(*world, render, &input);
    bike = load("VehicleYard");
    // A fatal failure here makes the test framework skip the test body, so hub is not read through
    // a null bike; TearDown still runs.
    ASSERT_TRUE(bike);
    hub = bike->get<controlHub>();
  }
  // Unloads while ui and render are alive. Left to the base destructor, the unload would come
  // after this class's members are gone.
  void TearDown() override {
    world->unloadScene();
    ui.reset();
  }
  // A rectangle is x, y, width, height: {100, 200, 80, 60} gives (140, 230). A missing button
  // records a failure and yields (0, 0), so the test goes on without reading an empty optional.
  glm::vec2 centre(const std::string& button) {
    engine::Object* o = world->findPath("/Bike/VehicleHud/" + button);
    EXPECT_TRUE(o) << button;
    std::optional<glm::vec4> r = o ? ui->rectOf(*o) : std::nullopt;
    EXPECT_TRUE(r) << button;
    return r ? glm::vec2(r->x + r->z / 2, r->y + r->w / 2) : glm::vec2(0.0f);
  }
  // The test sets its input first, so beginFrame follows the frame that must see that input.
  void step() {
    frames(1);
    input.beginFrame();
  }

  engine::NullRender render;
  std::unique_ptr<engine::UiSystem> ui;
  engine::Object* bike = nullptr;
  controlHub* hub = nullptr;
};

TEST_F(VehicleHudTest, HeldButtonsHoldTheirControlsTogether) {
  input.setMousePixels(centre("Throttle"));
  input.setMouseButton(0, true);
  step();
  EXPECT_EQ(hub->Vertical, 1.0f);
  input.touchBegan(7, centre("Left"));
  step();
  EXPECT_EQ(hub->Horizontal, -1.0f);
  EXPECT_EQ(hub->Vertical, 1.0f) << "both held";
  // Left's -1 and Right's +1 sum to 0. Lifting finger 7 must then give 1 with no new press, so
  // releasing one side may not simply zero the axis.
  input.touchBegan(8, centre("Right"));
  step();
  EXPECT_EQ(hub->Horizontal, 0.0f) << "left and right cancel";
  input.touchEnded(7, centre("Left"));
  step();
  EXPECT_EQ(hub->Horizontal, 1.0f);
  input.touchEnded(8, centre("Right"));
  input.setMouseButton(0, false);
  step();
  EXPECT_EQ(hub->Vertical, 0.0f);
  EXPECT_EQ(hub->Horizontal, 0.0f);

  engine::LogCapture log;
  input.touchBegan(9, centre("Brake"));
  step();
  EXPECT_TRUE(hub->reverse && hub->rearBrakeOn);
  EXPECT_EQ(log.count("Reverse ButtonTrue"), 1) << "once per press, not per frame";
  step();
  input.touchEnded(9, centre("Brake"));
  step();
  EXPECT_FALSE(hub->reverse || hub->rearBrakeOn);
}

TEST_F(VehicleHudTest, PauseStopsTheGameHidesTheControlsAndThePauseKeyResumes) {
  EXPECT_FALSE(world->findPath("/Bike/VehicleHud/Up")->activeSelf()) << "no climb on a bike";
  ui->pressAt(centre("Pause"));
  step();
  EXPECT_EQ(world->time().timeScale, 0.0f);
  auto* group = world->findPath("/Bike/VehicleHud")->get<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts) << "presses reach the panels below";
  // centre() still needs a rectangle for the hidden button, so the zero below comes from the
  // button ignoring the press, not from a missed aim.
  input.setMousePixels(centre("Throttle"));
  input.setMouseButton(0, true);
  step();
  EXPECT_EQ(hub->Vertical, 0.0f) << "a hidden button holds nothing";
  // Released before resuming, so that Throttle is not under a held pointer when the controls
  // return.
  input.setMouseButton(0, false);
  input.pressKey(engine::Key::Pause);
  step();
  step();
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(group->alpha, 1.0f);
  input.noteFocusLost();
  step();
  EXPECT_EQ(world->time().timeScale, 0.0f) << "leaving the window pauses";
}

TEST_F(VehicleHudTest, EveryWindowShapeKeepsTheControlsOnScreenAndApart) {
  const char* names[] = {"Left", "Right", "Throttle", "Brake", "Reset", "Pause"};
  for (glm::ivec2 size : {glm::ivec2(1920, 1080), glm::ivec2(1080, 1920), glm::ivec2(2560, 1080),
                          glm::ivec2(1280, 1024), glm::ivec2(800, 600)}) {
    render.setTargetSize(size);
    input.setCanvas(size, 1.0f);
    step();
    // Bounds and rectangles both come from the UiSystem, so they share its units whatever the
    // window's pixel size.
    const glm::vec2 canvas = ui->canvasSize();
    std::vector<glm::vec4> rects;
    for (const char* n : names) {
      glm::vec4 r = *ui->rectOf(*world->findPath(std::string("/Bike/VehicleHud/") + n));
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= canvas.x && r.y + r.w <= canvas.y)
          << n << " at " << size.x << "x" << size.y;
      // Compares with the rectangles already placed, 15 pairs for six buttons. rects is filled in
      // the order of names, so index i fits both.
      for (std::size_t i = 0; i < rects.size(); ++i) {
        const glm::vec4 o = rects[i];
        // Touching edges count as apart: a button from 0 to 100 and one starting at 100 pass.
        const bool apart =
            r.x >= o.x + o.z || o.x >= r.x + r.z || r.y >= o.y + o.w || o.y >= r.y + r.w;
        EXPECT_TRUE(apart) << n << " overlaps " << names[i] << " at " << size.x << "x" << size.y;
      }
      rects.push_back(r);
    }
  }
}

}  // namespace
}  // namespace game::test
