// The local ad network of desktop builds: loads, fill, malformed units, cards, banners.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/backends/localads/LocalAdNetwork.h"
#include "engine/core/Log.h"

namespace {

using engine::AdOverlay;
using engine::LocalAdConfig;
using engine::LocalAdNetwork;

// Drives LocalAdNetwork through its public calls and checks both the events an ad raises and what
// the network reports as on screen. A test subscribes first, then calls loadAd and polls with
// eventually, because results arrive on another thread. Overlay and banner state is read directly
// after the call that changes it, and a rewarded countdown is moved by passing seconds to update
// instead of waiting. The last tests build their own LocalAdConfig to cover failed loads, adapter
// start-up and reading the config from disk.
constexpr const char* kUnit = "ca-app-pub-1111111111111111/1000000002";

// Waits for the network's thread; the deadline only guards a broken build.
bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    // Gives back false instead of failing here, so the caller's ASSERT_TRUE stops the test and
    // reports the condition that never came true.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Shared between the test and the thread that raises events. The counts are atomic so eventually
// can poll them without a lock; lastError and thread are plain values and need the mutex.
struct Counters {
  std::atomic<int> loaded{0}, failed{0}, opened{0}, earned{0}, closed{0};
  std::mutex mutex;
  std::string lastError;
  std::thread::id thread;
};

// Handlers keep a reference to the counters, so these must live as long as the ad can raise
// events. Rewards are not counted here; tests that need earned subscribe to it themselves.
template <class Ad>
void count(Ad& ad, Counters& c) {
  ad.onAdLoaded.subscribe([&c] {
    std::lock_guard lock(c.mutex);
    c.thread = std::this_thread::get_id();
    ++c.loaded;
  });
  ad.onAdFailedToLoad.subscribe([&c](const engine::AdError& e) {
    std::lock_guard lock(c.mutex);
    c.lastError = e.getMessage();
    // The count rises while the lock is held, so a test that sees failed change and then takes the
    // mutex finds the message already stored.
    ++c.failed;
  });
  ad.onAdOpening.subscribe([&c] { ++c.opened; });
  ad.onAdClosed.subscribe([&c] { ++c.closed; });
}

TEST(AdUnitId, HasTheFormOfPrefixSixteenDigitsSlashTenDigits) {
  EXPECT_TRUE(engine::isAdUnitId("ca-app-pub-3940256099942544/1033173712"));
  // Each string breaks the form in its own way: empty, 15 digits, 17 and 9 digits, a tilde for the
  // slash, a letter among the digits, a wrong prefix, 11 digits at the end. The 17 and 9 case has
  // the right total of 26, so checking the length alone would let it through.
  for (const char* bad :
       {"", "ca-app-pub-394025609994254/1033173712", "ca-app-pub-39402560999425440/103317371",
        "ca-app-pub-3940256099942544~1033173712", "ca-app-pub-394025609994254x/1033173712",
        "xa-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/10331737123"})
    EXPECT_FALSE(engine::isAdUnitId(bad)) << bad;
}

class LocalNetwork : public ::testing::Test {
 protected:
  LocalAdNetwork network{LocalAdConfig{}};
  Counters c;
};

TEST_F(LocalNetwork, LoadsOnItsOwnThread) {
  auto ad = network.createInterstitialAd(kUnit);
  count(*ad, c);
  ad->loadAd({});
  ASSERT_TRUE(eventually([&] { return c.loaded == 1; }));
  EXPECT_TRUE(ad->isLoaded());
  std::lock_guard lock(c.mutex);
  EXPECT_NE(c.thread, std::this_thread::get_id());
}

TEST_F(LocalNetwork, AMalformedUnitFailsWithAMessageThatSaysSo) {
  auto ad = network.createRewardedAd("ca-app-pub-123/456");
  count(*ad, c);
  ad->loadAd({});
  ASSERT_TRUE(eventually([&] { return c.failed == 1; }));
  EXPECT_FALSE(ad->isLoaded());
  std::lock_guard lock(c.mutex);
  // The message must quote the rejected unit and name the rule it broke; matching fragments leaves
  // the rest of the wording free.
  EXPECT_NE(c.lastError.find("ca-app-pub-123/456"), std::string::npos);
  EXPECT_NE(c.lastError.find("16 digits"), std::string::npos);
}

TEST_F(LocalNetwork, AnInterstitialCardClosesWithItsCloseAction) {
  auto ad = network.createInterstitialAd(kUnit);
  count(*ad, c);
  ad->loadAd({});
  ASSERT_TRUE(eventually([&] { return ad->isLoaded(); }));
  ad->show();
  EXPECT_EQ(network.currentOverlay().kind, AdOverlay::Kind::Interstitial);
  EXPECT_FALSE(ad->isLoaded()) << "an interstitial is shown once";
  ASSERT_TRUE(eventually([&] { return c.opened == 1; }));
  network.closeOverlay();
  EXPECT_EQ(network.currentOverlay().kind, AdOverlay::Kind::None);
  ASSERT_TRUE(eventually([&] { return c.closed == 1; }));
  // With no card up, a second close must raise nothing. An event that should not come cannot be
  // polled for, so the pause gives a stray one time to arrive before the count is read.
  network.closeOverlay();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(c.closed, 1);
}

TEST_F(LocalNetwork, ARewardedCardEarnsAtZeroOnceAndClosingEarlyEarnsNothing) {
  for (bool watch : {true, false}) {
    Counters k;
    auto ad = network.createRewardedAd(kUnit);
    count(*ad, k);
    ad->onUserEarnedReward.subscribe([&k](const engine::Reward& r) {
      EXPECT_EQ(r.type, "coins");
      ++k.earned;
    });
    ad->loadAd({});
    ASSERT_TRUE(eventually([&] { return ad->isLoaded(); }));
    ad->show();
    ASSERT_EQ(network.currentOverlay().kind, AdOverlay::Kind::Rewarded);
    EXPECT_DOUBLE_EQ(network.currentOverlay().secondsLeft, 5);
    network.update(4.9);
    EXPECT_FALSE(network.currentOverlay().rewardEarned);
    if (watch) {
      network.update(0.2);
      network.update(3);
      EXPECT_TRUE(network.currentOverlay().rewardEarned);
      EXPECT_EQ(network.currentOverlay().secondsLeft, 0);
    }
    network.closeOverlay();
    ASSERT_TRUE(eventually([&] { return k.closed == 1; }));
    // Read once, right after the close is seen, so this relies on the reward being delivered
    // before the close.
    EXPECT_EQ(k.earned, watch ? 1 : 0);
  }
}

TEST_F(LocalNetwork, EitherFullScreenKindShowsOnlyOnceLoadedAndOneCardAtATime) {
  struct Row {
    engine::FullScreenKind kind;
    AdOverlay::Kind card;
    std::string notLoaded;  // the line of a show before the load
  };
  const Row rows[] = {
      {engine::FullScreenKind::Interstitial, AdOverlay::Kind::Interstitial,
       std::string("local ads: interstitial ") + kUnit + " not shown: it has not loaded"},
      {engine::FullScreenKind::Rewarded, AdOverlay::Kind::Rewarded,
       std::string("local ads: rewarded ad ") + kUnit + " not shown: it has not loaded"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.notLoaded);
    Counters k;
    auto ad = network.createFullScreenAd(row.kind, kUnit);
    count(*ad, k);
    ad->onUserEarnedReward.subscribe([&k](const engine::Reward&) { ++k.earned; });
    {
      // A capture in its own scope keeps the count to this one show call.
      engine::LogCapture log;
      ad->show();
      EXPECT_EQ(log.count(row.notLoaded), 1);
      EXPECT_EQ(network.currentOverlay().kind, AdOverlay::Kind::None);
    }
    ad->loadAd({});
    ASSERT_TRUE(eventually([&] { return ad->isLoaded(); }));
    ad->show();
    EXPECT_EQ(network.currentOverlay().kind, row.card);
    ASSERT_TRUE(eventually([&] { return k.opened == 1; }));

    // Loaded while the first card is still up, so its show is refused for the occupied screen and
    // not for a missing load.
    auto second = network.createFullScreenAd(row.kind, kUnit);
    second->loadAd({});
    ASSERT_TRUE(eventually([&] { return second->isLoaded(); }));
    {
      engine::LogCapture log;
      second->show();
      EXPECT_EQ(
          log.count(std::string("local ads: ") + kUnit + " not shown: another ad is on screen"), 1);
    }
    EXPECT_TRUE(second->isLoaded()) << "an ad not shown stays loaded";

    network.update(60);  // long past any countdown
    const bool rewarded = row.kind == engine::FullScreenKind::Rewarded;
    // The same 60 seconds earn on a rewarded card and leave an interstitial unearned.
    EXPECT_EQ(network.currentOverlay().rewardEarned, rewarded);
    network.closeOverlay();
    ASSERT_TRUE(eventually([&] { return k.closed == 1; }));
    EXPECT_EQ(k.earned, rewarded ? 1 : 0) << "only a rewarded ad earns";
    EXPECT_EQ(k.opened, 1);
  }
}

TEST_F(LocalNetwork, BannersDrawAsStripsWhileLoadedAndShown) {
  auto banner =
      network.createBannerView(kUnit, engine::AdSize::SmartBanner(), engine::AdPosition::Top);
  EXPECT_TRUE(network.banners().empty());
  banner->onAdLoaded.subscribe([this] { ++c.loaded; });
  banner->loadAd({});
  ASSERT_TRUE(eventually([&] { return c.loaded == 1; }));
  ASSERT_EQ(network.banners().size(), 1u);
  EXPECT_TRUE(network.banners()[0].size.fullWidth);
  banner->setPosition(engine::AdPosition::TopRight);
  EXPECT_EQ(network.banners()[0].position, engine::AdPosition::TopRight);
  banner->hide();
  EXPECT_TRUE(network.banners().empty());
  // Brings the strip back without another load: hide drops it from the list but keeps the banner
  // loaded.
  banner->show();
  EXPECT_EQ(network.banners().size(), 1u);
  banner->destroy();
  EXPECT_TRUE(network.banners().empty());
}

// A fill rate of 0 makes every load here fail. Two messages over three loads show the list
// wrapping: the third failure uses the first message again.
TEST(LocalNetworkConfig, UnfilledLoadsUseTheFailureMessagesInTurn) {
  LocalAdConfig cfg;
  cfg.fillRate = 0;
  cfg.failureMessages = {"No fill.", "Timeout."};
  LocalAdNetwork network(cfg);
  Counters c;
  std::vector<std::string> messages;
  auto ad = network.createInterstitialAd(kUnit);
  ad->onAdFailedToLoad.subscribe([&](const engine::AdError& e) {
    std::lock_guard lock(c.mutex);
    messages.push_back(e.getMessage());
    ++c.failed;
  });
  for (int i = 0; i < 3; ++i) {
    ad->loadAd({});
    // Waits for each failure before the next load, so the messages are collected in load order.
    ASSERT_TRUE(eventually([&] { return c.failed == i + 1; }));
  }
  std::lock_guard lock(c.mutex);
  EXPECT_EQ(messages, (std::vector<std::string>{"No fill.", "Timeout.", "No fill."}));
}

TEST(LocalNetworkConfig, StartUpReportsEveryAdapterInOrder) {
  LocalAdConfig cfg;
  cfg.adapters = {{"One", false, 3, "off"}, {"Two", true, 1, ""}};
  LocalAdNetwork network(cfg);
  std::atomic<bool> done{false};
  engine::InitializationStatus got;
  network.initialize([&](const engine::InitializationStatus& s) {
    got = s;
    // Set after the copy, so once the test sees done, got is complete.
    done = true;
  });
  ASSERT_TRUE(eventually([&] { return done.load(); }));
  ASSERT_EQ(got.getAdapterStatusMap().size(), 2u);
  EXPECT_EQ(got.adapters[0].first, "One");
  EXPECT_EQ(got.adapters[0].second.initializationState, engine::AdapterState::NotReady);
  EXPECT_EQ(got.adapters[1].second.initializationState, engine::AdapterState::Ready);
}

TEST(LocalNetworkConfig, TheShippedFileReadsAndABrokenOneFallsBackWithOneLine) {
  auto shipped = LocalAdConfig::load(std::string(FD_SOURCE_DIR) + "/assets/ads/network.json");
  EXPECT_GE(shipped.adapters.size(), 1u);
  // The process id in the name keeps test runs at the same time from overwriting each other's
  // file.
  const auto broken = std::filesystem::temp_directory_path() /
                      ("fd-localads-broken-" + std::to_string(::getpid()) + ".json");
  for (const char* text :
       {"{ not json", "{\"fillRate\": 3}", "{\"adapters\": 5}", "{\"loadLatencyMs\": \"x\"}",
        "{\"seed\": -1}", "{\"failureMessages\": [1]}", "{\"adapters\": [{\"ready\": true}]}"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(broken) << text;
    engine::LogCapture log;
    auto c = LocalAdConfig::load(broken);
    EXPECT_EQ(log.count("local ads: " + broken.string()), 1) << text;
    // Also holds for the text with fillRate 3: the out-of-range value is dropped for the default.
    EXPECT_DOUBLE_EQ(c.fillRate, 1.0) << text;
  }
  std::filesystem::remove(broken);
  engine::LogCapture log;
  auto absent = LocalAdConfig::load(broken);
  // Compares the whole log, so any extra line fails too.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"local ads: " + broken.string() +
                                                  ": cannot be read: using the defaults"});
  EXPECT_DOUBLE_EQ(absent.fillRate, 1.0);
}

}  // namespace
