// The level manager's life of a level: the two completion paths, pause with and without
// an ad ready, resume, failure.

#include <gtest/gtest.h>

#include "engine/services/AdsService.h"
#include "engine/services/StandardWorld.h"
#include "game/ads/AdmobAdListener.h"
#include "game/ads/AdsManager.h"
#include "game/ui/TheLoadingScript.h"
#include "support/LevelFixture.h"

namespace fdtest {
namespace {

// A loaded interstitial that counts its shows: the ad facade then reports an ad ready.
class ReadyInterstitial : public engine::InterstitialAd {
 public:
  void loadAd(const engine::AdRequest&) override {}
  // Stays true after a show as well, so the ad counts as ready for the whole test and only the
  // manager's own flow limits how often it is shown.
  bool isLoaded() const override { return true; }
  void show() override { ++shows; }
  void destroy() override {}
  int shows = 0;
};

class ManagerTest : public LevelFixture {
 protected:
  /// The ad stack of a run with an interstitial ready.
  void addReadyAd() {
    engine::Object* stack = make("AdStack");
    stack->addComponent<game::AdsManager>();
    auto* listener = stack->addComponent<game::AdmobAdListener>();
    ad = std::make_shared<ReadyInterstitial>();
    // The listener and the fixture share ownership, so a test can still read the show count
    // through its own pointer.
    listener->interstitialStatic = ad;
  }
  std::shared_ptr<ReadyInterstitial> ad;
};

TEST_F(ManagerTest, TheSceneStartsBehindTheObjectivesPanelWithTheLevelFromTheStore) {
  buildScene(6);
  start();
  EXPECT_EQ(manager->CurrentLevel, 6);
  EXPECT_EQ(w().time().timeScale, 0.0f);
  // The volume drops to zero together with the time scale, and ObjectivesOk brings both back to 1.
  EXPECT_EQ(w().time().masterVolume, 0.0f);
  EXPECT_EQ(objectiveText->text, "objective 6");
  EXPECT_TRUE(levelRoot->activeSelf());
  EXPECT_FLOAT_EQ(mother->position().x, 6.0f);
  manager->ObjectivesOk();
  EXPECT_EQ(w().time().timeScale, 1.0f);
  EXPECT_EQ(w().time().masterVolume, 1.0f);
}

TEST_F(ManagerTest, TheObjectivesPanelHoldsGameTimeAndTheCountdown) {
  buildScene(2);
  start();
  double before = w().time().time;
  // Five seconds of frames pass with the time scale at 0, so game time does not move, no tick
  // comes, the limit stays at its full 120 and the time text stays empty.
  run(5);
  EXPECT_EQ(w().time().time, before);
  EXPECT_EQ(handler->currentLevelTime, 120);
  EXPECT_EQ(timebar->text, "");
}

TEST_F(ManagerTest, TheCookingTriggerCompletesFiveSecondsLaterAndOthersAfterOne) {
  struct Case {
    int seconds;
  };
  for (Case c : {Case{5}, Case{1}}) {
    SCOPED_TRACE(c.seconds);
    world.reset();
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    buildScene(3);
    startPlaying();
    manager->LevelComplete(c.seconds);
    // The delay is the argument itself. For 5 the panel is looked for at 4.9 s and again at 5.1 s.
    run(c.seconds - 0.1);
    EXPECT_FALSE(complete->activeSelf());
    run(0.2);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_EQ(w().time().timeScale, 0.0f);
  }
}

TEST_F(ManagerTest, TheTriggerPathNeverLowersTheStoredLevel) {
  buildScene(2);
  // Finishing level 2 would store 3. The larger 7 must survive, or replaying an early level would
  // lock later ones again.
  store.setInt("Level", 7);
  startPlaying();
  engine::LogCapture log;
  manager->LevelComplete(1);
  run(1.1);
  EXPECT_EQ(store.getInt("Level", 0), 7);
  // Level keys such as Level3 are written by LevelCompleteMethod and not by this path.
  EXPECT_FALSE(store.hasKey("Level3"));
  EXPECT_TRUE(log.contains("levelcomplete"));
}

TEST_F(ManagerTest, TheTriggerPathRaisesALowerStoredLevel) {
  buildScene(2);
  // Lower than the 3 that finishing level 2 earns, so this time the value is replaced.
  store.setInt("Level", 1);
  startPlaying();
  manager->LevelComplete(1);
  run(1.1);
  EXPECT_EQ(store.getInt("Level", 0), 3);
}

TEST_F(ManagerTest, TheTaskPathStoresTheLevelKeyAndShowsCompleteTwoSecondsLater) {
  buildScene(4);
  startPlaying();
  // Shown first, so that the check below proves the manager hid it.
  carUI->setActive(true);
  manager->LevelCompleteMethod();
  // The key carries the index after the finished level, 4 + 1, and is written before the
  // two-second wait, so progress is kept even if the panel is never reached.
  EXPECT_EQ(store.getInt("Level5", 0), 1);
  EXPECT_FALSE(carUI->activeSelf());
  run(1.9);
  EXPECT_FALSE(complete->activeSelf());
  run(0.2);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_EQ(w().time().timeScale, 0.0f);
  EXPECT_EQ(w().time().masterVolume, 0.0f);
}

TEST_F(ManagerTest, WithAnAdReadyTheCompletePanelStaysOverARunningGame) {
  // The ad stack is in place before the scene is built and started, so the manager finds an ad
  // ready.
  addReadyAd();
  buildScene(4);
  startPlaying();
  manager->LevelCompleteMethod();
  run(2.1);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_TRUE(viewingAd->activeSelf());
  // At 2.1 s the notice is up and the ad has yet to show; by 2.7 s it has shown once and the
  // notice is gone. Time keeps running, unlike completion without an ad, and only the sound stays
  // off.
  run(0.6);
  EXPECT_EQ(ad->shows, 1);
  EXPECT_FALSE(viewingAd->activeSelf());
  EXPECT_EQ(w().time().timeScale, 1.0f);
  EXPECT_EQ(w().time().masterVolume, 0.0f);
}

TEST_F(ManagerTest, PauseWithoutAnAdStopsAtOnce) {
  buildScene(1);
  startPlaying();
  manager->PauseGame();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(w().time().timeScale, 0.0f);
  EXPECT_EQ(w().time().masterVolume, 0.0f);
}

TEST_F(ManagerTest, PauseWithAnAdReadyKeepsTimeRunningHalfASecond) {
  addReadyAd();
  buildScene(1);
  startPlaying();
  manager->PauseGame2();
  EXPECT_TRUE(pause2->activeSelf());
  EXPECT_TRUE(viewingAd->activeSelf());
  double at = w().time().time;
  run(0.4);
  EXPECT_EQ(w().time().timeScale, 1.0f);
  run(0.2);
  EXPECT_EQ(w().time().timeScale, 0.0f);
  // Game time stops once the scale is 0, so although 0.6 s of frames ran, the clock advanced only
  // for the half second before the pause took hold. The tolerance allows for the frame on which
  // the wait ends.
  EXPECT_NEAR(w().time().time - at, 0.5, 0.03);
  EXPECT_EQ(ad->shows, 1);
  EXPECT_FALSE(viewingAd->activeSelf());
}

TEST_F(ManagerTest, ResumeHidesBothPausePanelsWhicheverWasShown) {
  buildScene(1);
  startPlaying();
  manager->PauseGame();
  // Turned on by hand because PauseGame shows only the first panel; resuming must clear both
  // without knowing which was used.
  pause2->setActive(true);
  manager->ResumeGame();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_FALSE(pause2->activeSelf());
  EXPECT_EQ(w().time().timeScale, 1.0f);
  EXPECT_EQ(w().time().masterVolume, 1.0f);
}

TEST_F(ManagerTest, AResumeBeforeThePauseAdKeepsTheGameRunning) {
  addReadyAd();
  buildScene(1);
  startPlaying();
  manager->PauseGame();
  // Resumes 0.2 s into the half-second wait. The second that follows runs well past its end, so a
  // pause or an ad still pending would be seen.
  run(0.2);
  manager->ResumeGame();
  run(1);
  EXPECT_EQ(w().time().timeScale, 1.0f);
  EXPECT_EQ(ad->shows, 0);
  EXPECT_FALSE(viewingAd->activeSelf());
}

TEST_F(ManagerTest, FailureShowsThePanelAndLeavesTimeRunning) {
  buildScene(1);
  startPlaying();
  carUI->setActive(true);
  manager->LevelFail();
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_FALSE(carUI->activeSelf());
  // Failure silences the game but does not freeze it, unlike a pause or a completion without an
  // ad.
  EXPECT_EQ(w().time().timeScale, 1.0f);
  EXPECT_EQ(w().time().masterVolume, 0.0f);
}

TEST_F(ManagerTest, HomeShowsTheLoadingPictureAndRunsTime) {
  buildScene(1);
  // The objectives panel is still up, with time and sound at 0, so the values of 1 below must come
  // from home().
  start();
  manager->home();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(w().time().timeScale, 1.0f);
  EXPECT_EQ(w().time().masterVolume, 1.0f);
}

TEST_F(ManagerTest, NextLevelStoresTheGridsChoiceForTheNextIndexOrGoesToTheGridAfterTheLast) {
  struct Case {
    int level;
    int selectedAfter;
    const char* loads;
  };
  // Levels count from 0, so 9 is the last. From 8 the choice moves to 9 and Gameplay loads; from 9
  // it stays at 9 and build position 2 loads instead.
  for (Case c :
       {Case{0, 1, "\"Gameplay\""}, Case{8, 9, "\"Gameplay\""}, Case{9, 9, "build position 2"}}) {
    SCOPED_TRACE(c.level);
    world.reset();
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    buildScene(c.level);
    start();
    engine::LogCapture log;
    manager->nextLevel();
    run(0.05);
    EXPECT_EQ(store.getInt("SelectedLevel"), c.selectedAfter);
    EXPECT_TRUE(log.contains(c.loads));
  }
}

TEST_F(ManagerTest, HomeSetsTheLoadingScreensSceneIndexToTheMainMenu) {
  buildScene(1);
  auto* loadingScreen = make("LoadingScreen")->addComponent<game::TheLoadingScript>();
  // A value other than the expected one, so that the check cannot pass on what was already there.
  loadingScreen->SceneIndex = 3;
  start();
  manager->home();
  EXPECT_EQ(loadingScreen->SceneIndex, 1);
}

}  // namespace
}  // namespace fdtest
