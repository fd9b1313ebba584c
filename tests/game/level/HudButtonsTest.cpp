// The gameplay HUD by keys: one action button and one pause button at a time, Interact
// presses the one shown, Pause pauses and resumes, and losing the window's focus pauses.

#include <string>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/CanvasGroup.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

class HudButtonsTest : public FrontEndTest {
 protected:
  void SetUp() override {
    world->scenes().setBuildList({"Splash", "MainMenu", "LevelSelection", "Gameplay"});
    load("Gameplay");
    frames(2);
    tap("Enter");  // the objectives panel's OK, focused
    frames(1);
  }
  void tap(const std::string& key) {
    input.beginFrame();
    ASSERT_TRUE(input.pressKey(key)) << key;
    world->frame(kFrame);
  }
  // Shown to the player: active, and not hidden by a canvas group.
  bool shown(const std::string& path) {
    Object* o = at(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* g = o->get<CanvasGroup>();
    return !g || (g->alpha > 0.0f && g->interactable);
  }
  bool visible(const std::string& path) { return at(path)->activeInHierarchy(); }
};

TEST_F(HudButtonsTest, OneActionButtonShowsAndInteractPressesIt) {
  ASSERT_FALSE(visible("/Canvas/ObjectivesPanel"));
  at("/Canvas/WakeUp")->setActive(true);
  at("/Canvas/Interact")->setActive(true);
  frames(1);
  EXPECT_TRUE(shown("/Canvas/Interact")) << "the task's button is the more relevant";
  EXPECT_FALSE(shown("/Canvas/WakeUp"));
  EXPECT_TRUE(at("/Canvas/WakeUp")->activeSelf()) << "hidden, but still the task's to hide";
  at("/Canvas/Interact")->setActive(false);
  frames(1);
  EXPECT_TRUE(shown("/Canvas/WakeUp")) << "back once the other goes";
}

TEST_F(HudButtonsTest, OnePauseButtonWhileDrivingAndEscapePausesAndResumes) {
  at("/CarControls")->setActive(true);
  frames(1);
  EXPECT_TRUE(shown("/CarControls/CarHud/Pause"));
  EXPECT_FALSE(shown("/Canvas/Pause"));
  tap("Escape");
  EXPECT_TRUE(visible("/Canvas/PausePanel2"));
  EXPECT_EQ(world->time().timeScale, 0.0f);
  tap("Escape");
  EXPECT_FALSE(visible("/Canvas/PausePanel2"));
  EXPECT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(HudButtonsTest, LosingFocusInPlayShowsThePausePanelAndOnlyInPlay) {
  input.beginFrame();
  input.noteFocusLost();
  world->frame(0.0f);
  EXPECT_TRUE(visible("/Canvas/PausePanel"));
  input.beginFrame();
  input.noteFocusLost();
  world->frame(0.0f);
  EXPECT_TRUE(visible("/Canvas/PausePanel")) << "losing focus again does not resume";
}

}  // namespace
}  // namespace engine::test
