// The ad facade's gates and the ad break.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/ads/AdShowwwww.h"
#include "support/AdStackFixture.h"

namespace {

using fdtest::AdStackFixture;
using game::AdConstants;

// Checks which ads the manager lets through under removeAds, limitAds and a missing listener, and
// how the ad break runs on a panel. Tests that need ads call goOnline, or makeStack and then
// completeInit, complete loads by hand, and read the shows counters and ad lists of the fake
// network. The second fixture puts the ad-break component on an inactive panel, so activating the
// panel starts the break.
class Facade : public AdStackFixture {};

TEST_F(Facade, RemoveAdsGatesBannerStaticAndBreaksButNotRewardedOrUngatedShows) {
  goOnline(/*removeAds=*/true);
  EXPECT_TRUE(ads.banners.empty()) << "the first load skips both banners";
  EXPECT_EQ(ads.interstitialsFor(kStatic), 0) << "and the static interstitial";
  ASSERT_TRUE(videoAd());
  ASSERT_TRUE(rewarded());

  manager->RequestBanner();
  step();
  EXPECT_TRUE(ads.banners.empty());

  // A static interstitial that was never loaded: the first ungated show requests it...
  manager->showStaticIntertial();
  step();
  ASSERT_TRUE(staticAd());
  staticAd()->completeLoad();
  // The static ad is loaded by now, so these refusals come from removeAds and not from a missing
  // ad. The video interstitial has not finished loading yet.
  EXPECT_FALSE(manager->isMenuAdReadyToShow());
  EXPECT_FALSE(manager->IsInterstitialAvailable());
  EXPECT_FALSE(manager->isGamePlayAdReadyToShow());
  manager->showChartBoostInterstial();
  EXPECT_EQ(staticAd()->shows, 0);
  // ...and a later one shows it.
  manager->showStaticIntertial();
  EXPECT_EQ(staticAd()->shows, 1);

  rewarded()->completeLoad();
  EXPECT_TRUE(manager->isAdReady());
  manager->ShowRewardedAdd();
  EXPECT_EQ(rewarded()->shows, 1);

  videoAd()->completeLoad();
  manager->ShowPlacementAd();
  EXPECT_EQ(videoAd()->shows, 1);
}

TEST_F(Facade, LimitAdsWithALoadedStaticInterstitialStillHasAGameplayAd) {
  // Set before goOnline, because the first load reads the flag when it decides which ads to
  // request.
  AdConstants::limitAds = true;
  goOnline();
  EXPECT_FALSE(videoAd()) << "no video interstitial under limitAds";
  EXPECT_TRUE(ads.rewardeds.empty()) << "no rewarded ad under limitAds";
  staticAd()->completeLoad();
  EXPECT_TRUE(manager->isGamePlayAdReadyToShow());
  manager->ShowPlacementAd();
  EXPECT_EQ(staticAd()->shows, 1);
  EXPECT_EQ(adsAnalysis().back(), "ADMOB_STATIC");
}

TEST_F(Facade, WithoutAListenerQueriesAreFalseAndRequestsDoNothing) {
  makeStack();
  world->destroy(listener);
  // Three frames let the internet check finish and start the network, so that completeInit has a
  // start to complete.
  step(3);
  ads.completeInit({{"LocalNetwork", true}});
  step(2);
  EXPECT_FALSE(manager->isMenuAdReadyToShow());
  EXPECT_FALSE(manager->isGamePlayAdReadyToShow());
  EXPECT_FALSE(manager->isAdReady());
  manager->RequestBanner();
  manager->ShowPlacementAd();
  manager->RequestInterstitial();
  step();
  EXPECT_TRUE(ads.banners.empty());
  EXPECT_TRUE(ads.interstitials.empty());
}

TEST_F(Facade, ResetBolsClearsTheRewardContext) {
  makeStack();
  game::AdsManager::isShowMenuAd = game::AdsManager::isUnLockLevel = game::AdsManager::isRevive =
      true;
  manager->ResetBols();
  EXPECT_FALSE(game::AdsManager::isShowMenuAd);
  EXPECT_FALSE(game::AdsManager::isUnLockLevel);
  EXPECT_FALSE(game::AdsManager::isRevive);
}

TEST_F(Facade, TheBuildSettingsDecideTestModeAndRemoveAds) {
  game::BuildSettings s = settings();
  s.testMode = true;
  s.removeAds = true;
  // The changed copy must be current before makeStack, since the manager takes both flags when it
  // is created.
  game::BuildSettings::setCurrent(s);
  makeStack();
  EXPECT_TRUE(manager->testMode);
  EXPECT_TRUE(manager->removeAds);
}

class AdBreak : public AdStackFixture {
 protected:
  void SetUp() override {
    AdStackFixture::SetUp();
    goOnline();
    staticAd()->completeLoad();
    panel = world->create("PausePanel");
    // The panel goes inactive before the component is added; otherwise the break could start
    // before viewingAd is set.
    panel->setActive(false);
    overlay = world->create("ViewingAd", panel);
    overlay->setActive(false);
    panel->addComponent<game::AdShowwwww>()->viewingAd = overlay;
  }
  engine::Object* panel = nullptr;
  engine::Object* overlay = nullptr;
};

TEST_F(AdBreak, UnderTimeScaleZeroShowsTheOverlayButNotTheAdUntilTimeRuns) {
  world->time().timeScale = 0;
  panel->setActive(true);
  EXPECT_TRUE(overlay->activeSelf());
  // At 60 frames per second this is two seconds of real time but no game time, so the wait of the
  // break does not advance.
  step(120);
  EXPECT_EQ(staticAd()->shows, 0);
  EXPECT_TRUE(overlay->activeSelf());
  world->time().timeScale = 1;
  step(20);
  EXPECT_EQ(staticAd()->shows, 0) << "0.33 s of game time is not yet 0.5 s";
  // Together the two runs make 40 frames, about 0.67 s of game time, which passes the 0.5 s wait.
  step(20);
  EXPECT_EQ(staticAd()->shows, 1);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(AdBreak, WithoutAReadyInterstitialNothingHappens) {
  staticAd()->show();  // used up: not loaded any more
  panel->setActive(true);
  step(60);
  EXPECT_FALSE(overlay->activeSelf());
  // The one show is the direct call above; 60 frames would have been long enough for the break to
  // add a second.
  EXPECT_EQ(staticAd()->shows, 1);
}

TEST_F(AdBreak, RunsAgainEachTimeThePanelIsEnabled) {
  panel->setActive(true);
  step(40);
  ASSERT_EQ(staticAd()->shows, 1);
  panel->setActive(false);
  step(3);  // the close handler is not involved: a fresh static is loaded by hand
  listener->RequestIntertialVideoAd();
  staticAd()->completeLoad();
  panel->setActive(true);
  step(40);
  EXPECT_EQ(staticAd()->shows, 1) << "the new interstitial was shown once";
  EXPECT_EQ(ads.interstitialsFor(kStatic), 2);
}

}  // namespace
