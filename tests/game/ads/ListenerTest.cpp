// The ad listener: identifiers, banners, interstitial reloads and the reward delivery.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/AdStackFixture.h"

namespace {

using fdtest::AdStackFixture;
using game::AdConstants;

// Follows the ad listener from its unit identifiers through loading, showing and closing to the
// reward callback. Tests bring the network up with goOnline, or stop at makeStack to act before it
// is ready, and then raise the ad events by hand. Work caused by an event or a show may wait in
// the dispatch queue, so the tests step the world before they look at new ads or callbacks. The
// fixture records reward outcomes in order, which makes a doubled or missing callback visible.
class Listener : public AdStackFixture {
 protected:
  void SetUp() override { AdStackFixture::SetUp(); }
  void watchRewards() {
    // Needs an existing manager, so call this after goOnline or makeStack. The lambdas capture the
    // fixture and write to its members.
    manager->rewardObserver = [this](bool ok) { callbacks.push_back(ok); };
    manager->noRewardedAdObserver = [this] { ++noRewarded; };
  }
  std::vector<bool> callbacks;
  int noRewarded = 0;
};

TEST_F(Listener, CreationCopiesTheAndroidSetFromTheBuildSettings) {
  makeStack();
  EXPECT_EQ(listener->admobBanner, kBanner);
  EXPECT_EQ(listener->admobStatic, kStatic);
  EXPECT_EQ(listener->admobInterstitial, kVideo);
  EXPECT_EQ(listener->admobRewarded, kRewarded);
  EXPECT_EQ(listener->admobNativeBanner, kNative);
  EXPECT_TRUE(ads.banners.empty() && ads.interstitials.empty())
      << "nothing loads before the network is ready";
}

TEST_F(Listener, TestModeLoadsTheSampleUnitsAndKeepsTheNativeBanner) {
  goOnline(false, /*testMode=*/true);
  ASSERT_EQ(ads.banners.size(), 2u);
  // The banner is created first and the native banner second; other tests here rely on the same
  // indexes.
  EXPECT_EQ(ads.banners[0]->unit, kTestBanner);
  EXPECT_EQ(ads.banners[1]->unit, kNative);
  EXPECT_EQ(ads.banners[1]->size, engine::AdSize::MediumRectangle());
  EXPECT_EQ(ads.banners[1]->position, engine::AdPosition::BottomLeft);
  EXPECT_EQ(ads.interstitialsFor(kTestInterstitial), 2) << "static and video share the sample unit";
  ASSERT_TRUE(rewarded());
  EXPECT_EQ(rewarded()->unit, kTestRewarded);
}

TEST_F(Listener, TheFirstLoadHidesTheNativeBannerAndShowsTheBanner) {
  goOnline();
  ASSERT_EQ(ads.banners.size(), 2u);
  EXPECT_TRUE(ads.banners[0]->visible);
  EXPECT_FALSE(ads.banners[1]->visible);
  engine::LogCapture log;
  // Raises the load event once more by hand, after the capture has begun, to see the handler hide
  // the native banner again.
  ads.banners[1]->onAdLoaded.raise();
  step();
  EXPECT_EQ(log.count("Hide ad"), 1);
  EXPECT_FALSE(ads.banners[1]->visible);
}

TEST_F(Listener, ASecondBannerRequestDoesNothingEvenAfterAFailedLoad) {
  goOnline();
  ASSERT_EQ(ads.banners.size(), 2u);
  // A failed load leaves the banner object in place, and its presence makes the next request do
  // nothing: no second object and no second load.
  ads.banners[0]->onAdFailedToLoad.raise({3, "No fill."});
  listener->RequestBannerAd();
  step();
  EXPECT_EQ(ads.banners.size(), 2u);
  EXPECT_EQ(ads.banners[0]->loads, 1);
}

TEST_F(Listener, BannersHideThemselvesAfterAnEarlyInterstitialRequest) {
  makeStack();
  listener->RequestIntertialVideoAd();  // before the network is ready
  // The early request clears this flag at once, and that is what later makes the loaded banner
  // hide itself.
  EXPECT_FALSE(listener->showBannerOnAwake);
  step(3);
  ads.completeInit({{"LocalNetwork", true}});
  step(2);
  ASSERT_FALSE(ads.banners.empty());
  auto banner = ads.banners[0];
  banner->onAdLoaded.raise();
  step();
  EXPECT_FALSE(banner->visible) << "a banner loaded from now on hides itself";
  listener->ShowBannerAd();
  EXPECT_TRUE(banner->visible) << "and ShowBannerAd shows it again";
  EXPECT_EQ(adsAnalysis().back(), "ADMOB_BANNER");
}

TEST_F(Listener, AnEarlyInterstitialRequestRestartsTheInternetCheck) {
  makeStack();
  step(3);
  // The network has been started but completeInit has not run, so the listener is not ready and
  // the request leads to another probe instead of a load.
  const auto probes = web.requests().size();
  manager->RequestInterstitial();
  step(3);
  EXPECT_EQ(web.requests().size(), probes + 1);
  EXPECT_EQ(ads.initializeCalls, 1) << "the network is not started twice";
}

TEST_F(Listener, SetPositionMovesTheBanner) {
  goOnline();
  listener->setPosition(true);
  EXPECT_EQ(ads.banners[0]->position, engine::AdPosition::TopRight);
  listener->setPosition(false);
  EXPECT_EQ(ads.banners[0]->position, engine::AdPosition::Top);
}

TEST_F(Listener, WithoutInternetAShowOfAMissingInterstitialQueuesNothing) {
  // Must be set before makeStack, whose first check would otherwise find the default reply.
  web.reply(kProbe, {0, "", "connection refused"});
  makeStack();
  step(3);
  ASSERT_FALSE(check->isInternetAvailable);
  listener->ShowStaticAd();
  listener->ShowVideoAd();
  listener->ShowRewardedAd();
  // Gives a wrongly queued load the frames it would need to show up in the lists.
  step(3);
  EXPECT_TRUE(ads.interstitials.empty());
  EXPECT_TRUE(ads.rewardeds.empty());
}

TEST_F(Listener, AShowOfAMissingInterstitialLoadsOnTheNextFrame) {
  goOnline();
  // Counted before the show, so that the two checks below tell an immediate load from a queued
  // one.
  const int before = ads.interstitialsFor(kStatic);
  staticAd()->show();  // used: no longer loaded
  listener->ShowStaticAd();
  EXPECT_EQ(ads.interstitialsFor(kStatic), before) << "the load waits for the dispatch queue";
  step();
  EXPECT_EQ(ads.interstitialsFor(kStatic), before + 1);
}

// Picks the interstitial that is shown and closed; the test takes the other one as the control.
struct CloseCase {
  const char* name;
  bool closeStatic;
};

class InterstitialClose : public Listener, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InterstitialClose, ReloadsOnlyTheOneThatClosed) {
  goOnline();
  staticAd()->completeLoad();
  videoAd()->completeLoad();
  const bool closeStatic = GetParam().closeStatic;
  // Both pointers are taken before the close, because the reload creates a new ad for the closed
  // unit and the old one must still be inspected.
  auto shown = closeStatic ? staticAd() : videoAd();
  auto other = closeStatic ? videoAd() : staticAd();
  if (closeStatic) {
    listener->ShowStaticAd();
  } else {
    listener->ShowVideoAd();
  }
  ASSERT_EQ(shown->shows, 1);
  EXPECT_EQ(adsAnalysis().back(), closeStatic ? "ADMOB_STATIC" : "ADMOB_VIDEO");
  shown->onAdClosed.raise();
  step(2);
  EXPECT_TRUE(shown->destroyed);
  EXPECT_FALSE(other->destroyed);
  // Both units start with one ad from the first load. The closed one reaches 2 through its reload
  // and the other stays at 1.
  EXPECT_EQ(ads.interstitialsFor(kStatic), closeStatic ? 2 : 1);
  EXPECT_EQ(ads.interstitialsFor(kVideo), closeStatic ? 1 : 2);
  EXPECT_FALSE(listener->staticAdOpened);
  EXPECT_FALSE(listener->videoAdOpened);
}

INSTANTIATE_TEST_SUITE_P(Each, InterstitialClose,
                         ::testing::Values(CloseCase{"Static", true}, CloseCase{"Video", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Listener, ALoadFailureLogsTheNetworksMessage) {
  goOnline();
  engine::LogCapture log;
  staticAd()->onAdFailedToLoad.raise({3, "No fill."});
  rewarded()->onAdFailedToLoad.raise({1, "Invalid ad unit id"});
  // The log carries the message of the error and not its code. It is checked without a step, so
  // the line is written while the event is raised.
  EXPECT_EQ(log.count("Response info: No fill."), 1);
  EXPECT_EQ(log.count("Response info: Invalid ad unit id"), 1);
}

TEST_F(Listener, ARewardedAdClosedBeforeTheRewardCallsBackFalseOnce) {
  goOnline();
  watchRewards();
  rewarded()->completeLoad();
  manager->ShowRewardedAdd();
  ASSERT_EQ(rewarded()->shows, 1);
  EXPECT_EQ(adsAnalysis().back(), "ADMOB_REWARDED");
  // Kept so that the replacement can be told apart from the ad that was closed.
  auto first = rewarded();
  first->close();
  step(3);
  // Closing without earn is what yields false, and comparing the whole vector also rules out a
  // second callback.
  EXPECT_EQ(callbacks, std::vector<bool>{false});
  EXPECT_NE(rewarded(), first) << "the next rewarded ad loads after the close";
  EXPECT_FALSE(AdConstants::sawRewardedAd);
}

TEST_F(Listener, ARewardedAdClosedAfterTheRewardCallsBackTrueOnceAndNoFalse) {
  goOnline();
  watchRewards();
  // Set by hand to prove that the reward path clears it.
  AdConstants::isRewardedAd = true;
  rewarded()->completeLoad();
  manager->ShowRewardedAdd();
  // The reward comes before the close. The close must then see it as delivered, or a false would
  // follow the true.
  rewarded()->earn();
  rewarded()->close();
  step(3);
  EXPECT_EQ(callbacks, std::vector<bool>{true});
  EXPECT_TRUE(AdConstants::sawRewardedAd);
  EXPECT_FALSE(AdConstants::isRewardedAd);
  EXPECT_FALSE(AdConstants::sawCompleteRewardedAd) << "cleared by the close";
  // The ad that was shown and the one loaded after its close.
  EXPECT_EQ(ads.rewardeds.size(), 2u);
}

TEST_F(Listener, WithoutAFacadeTheRewardFlagsAreStillSet) {
  goOnline();
  rewarded()->completeLoad();
  listener->ShowRewardedAd();
  // The manager goes away between the show and the reward, so the reward path has to set the flags
  // without an observer to call.
  world->destroy(manager);
  step();
  rewarded()->earn();
  step(2);
  EXPECT_TRUE(AdConstants::sawRewardedAd);
}

TEST_F(Listener, LimitAdsWithNoRewardedAdReportsNoneAndQueuesNoLoad) {
  // Set before goOnline, so the first load makes no rewarded ad and the show finds nothing.
  AdConstants::limitAds = true;
  goOnline();
  watchRewards();
  listener->ShowRewardedAd();
  step(3);
  EXPECT_EQ(noRewarded, 1);
  EXPECT_TRUE(ads.rewardeds.empty());
}

TEST_F(Listener, WithoutLimitAdsAMissingRewardedAdIsReportedAndRequested) {
  goOnline();
  watchRewards();
  // One rewarded ad exists already, but its load was never completed, so the show still counts it
  // as missing and requests another.
  const auto before = ads.rewardeds.size();
  listener->ShowRewardedAd();
  step();
  EXPECT_EQ(noRewarded, 1);
  EXPECT_EQ(ads.rewardeds.size(), before + 1);
}

TEST_F(Listener, LimitAdsStopsVideoShowsAndReloadsButNotAnExplicitRequest) {
  goOnline();
  videoAd()->completeLoad();
  // Set after the load, so a ready video ad exists and the refusals below come from the flag
  // alone.
  AdConstants::limitAds = true;
  EXPECT_FALSE(listener->IsVideoAdAvailAble());
  listener->ShowVideoAd();
  EXPECT_EQ(videoAd()->shows, 0);
  const int before = ads.interstitialsFor(kVideo);
  // A direct request skips the limitAds check and creates the ad at once, without a step.
  listener->RequestIntertialVideoAd();
  EXPECT_EQ(ads.interstitialsFor(kVideo), before + 1);
}

}  // namespace
