// The network start-up: adapter lines, the first load, and the once-per-run guards.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/AdStackFixture.h"

namespace {

using fdtest::AdStackFixture;

// Covers the step from a working connection to loaded ads. After makeStack, three frames let the
// internet check start the network; the test then plays the network's part by calling completeInit
// with a list of adapter states. The result reaches the main thread through the dispatcher, so the
// tests step again before they count log lines and ads.
class Mediation : public AdStackFixture {
 protected:
  // A member, so it already captures while makeStack runs and sees the start-up lines.
  engine::LogCapture log;
};

TEST_F(Mediation, OneReadyAdapterOfTwoLogsBothThenTheFirstLoadRunsOnce) {
  makeStack();
  step(3);
  // One ready adapter is enough for the first load to go ahead.
  ads.completeInit({{"Slow", false}, {"LocalNetwork", true}});
  step(3);
  const auto lines = log.lines();
  // Gives the index of the line, or the number of lines when it is absent. The last comparison
  // below proves the success line is there, and through the chain the two before it as well.
  auto at = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  EXPECT_LT(at("Adapter: Slow not ready."), at("Adapter: LocalNetwork  ready."));
  EXPECT_LT(at("Adapter: LocalNetwork  ready."), at("------Admob Initialized Successful------"));
  EXPECT_LT(at("------Admob Initialized Successful------"), static_cast<long>(lines.size()));
  EXPECT_TRUE(mediation->isMediationInitialized);
  EXPECT_EQ(ads.banners.size(), 2u) << "banner and native banner, once";
  EXPECT_EQ(ads.interstitials.size(), 2u);
  EXPECT_EQ(ads.rewardeds.size(), 1u);
}

TEST_F(Mediation, NoReadyAdapterMeansNoFirstLoadAndAnInterstitialRequestOnlyRechecks) {
  makeStack();
  step(3);
  ads.completeInit({{"A", false}, {"B", false}});
  step(3);
  EXPECT_EQ(log.count("Adapter: A not ready."), 1);
  EXPECT_EQ(log.count("Adapter: B not ready."), 1);
  EXPECT_EQ(log.count("------Admob Initialized Successful------"), 0);
  EXPECT_FALSE(mediation->isMediationInitialized);
  EXPECT_TRUE(ads.banners.empty() && ads.interstitials.empty() && ads.rewardeds.empty());
  // Counted after start-up, so the difference is the one probe caused by the request.
  const auto probes = web.requests().size();
  manager->RequestInterstitial();
  step(3);
  EXPECT_EQ(web.requests().size(), probes + 1) << "the internet check runs again";
  EXPECT_EQ(ads.initializeCalls, 1) << "the network is not started again";
  EXPECT_TRUE(ads.interstitials.empty());
}

TEST_F(Mediation, WithTheStartSkippedTheAdsLoadAtOnce) {
  stack = world->create("AdStack");
  stack->addComponent<game::MainThreadDispatcher>();
  manager = stack->addComponent<game::AdsManager>();
  check = stack->addComponent<game::InternetCheck>();
  mediation = stack->addComponent<game::MediationInitialization>();
  // The stack is built by hand so that this can be cleared before the first frame.
  mediation->shouldInitializeMediation = false;
  listener = stack->addComponent<game::AdmobAdListener>();
  step(4);
  EXPECT_EQ(ads.initializeCalls, 0);
  EXPECT_EQ(log.count("------Initializing Admob------"), 1);
  EXPECT_EQ(log.count("------Admob Initialized Successful------"), 1);
  // Stays false although the success line is logged and the ads load, because no completion came
  // from the network.
  EXPECT_FALSE(mediation->isMediationInitialized);
  EXPECT_EQ(ads.banners.size(), 2u);
}

TEST_F(Mediation, TheCompletionMayComeFromAnotherThread) {
  makeStack();
  step(3);
  std::thread sdk([&] { ads.completeInit({{"LocalNetwork", true}}); });
  // Joining first means the completion has been delivered, so the false below shows that it is
  // still queued.
  sdk.join();
  EXPECT_FALSE(mediation->isMediationInitialized) << "handed to the main thread, not written there";
  step(2);
  EXPECT_TRUE(mediation->isMediationInitialized);
  EXPECT_EQ(ads.banners.size(), 2u);
}

TEST_F(Mediation, WithoutADispatcherTheQueueNamesWhatIsMissing) {
  // No stack was made in this test, so there is no dispatcher: the call reports false and logs the
  // reason.
  EXPECT_FALSE(game::MainThreadDispatcher::Enqueue([] {}));
  EXPECT_EQ(log.count("no object carries a MainThreadDispatcher"), 1);
  EXPECT_EQ(game::MainThreadDispatcher::Instance(), nullptr);
}

}  // namespace
