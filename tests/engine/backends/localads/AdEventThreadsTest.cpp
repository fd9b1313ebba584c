// Network events fired from other threads at random moments while the game steps:
// every event is handled once, on the main thread, in the order it arrived. Built
// with ThreadSanitizer by scripts/test (the threads_tests target).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "engine/backends/localads/LocalAdNetwork.h"
#include "support/AdStackFixture.h"

namespace {

using fdtest::AdStackFixture;

// Sleeps a random few hundred microseconds so events land at random moments of a frame.
void jitter(std::mt19937& rng) {
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng)));
}

class AdThreads : public AdStackFixture {
 protected:
  /// Steps frames until `done`; the deadline only guards a broken build.
  bool stepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
    }
    return true;
  }
};

TEST_F(AdThreads, TheDispatchQueueRunsEveryItemOnceInArrivalOrder) {
  makeStack();
  constexpr int kThreads = 4, kItems = 300;
  std::mutex arrivalMutex;
  std::vector<int> arrival;
  std::vector<int> ran;  // main thread only
  std::atomic<int> finished{0};
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> offMain{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 rng(t + 1);
      for (int i = 0; i < kItems; ++i) {
        jitter(rng);
        const int id = t * kItems + i;
        // Arrival is the moment the queue takes the item; the test's lock makes it observable.
        std::lock_guard lock(arrivalMutex);
        arrival.push_back(id);
        game::MainThreadDispatcher::Enqueue([&, id] {
          if (std::this_thread::get_id() != mainThread) offMain = true;
          ran.push_back(id);
        });
      }
      ++finished;
    });
  }
  ASSERT_TRUE(stepUntil([&] { return finished == kThreads; }));
  for (auto& th : threads) th.join();
  step();
  EXPECT_FALSE(offMain);
  std::lock_guard lock(arrivalMutex);
  EXPECT_EQ(ran, arrival);
}

TEST_F(AdThreads, RewardsClosesAndLoadsFromSeveralThreadsAreEachHandledOnce) {
  goOnline();
  staticAd()->completeLoad();
  std::vector<bool> callbacks;
  manager->rewardObserver = [&](bool ok) { callbacks.push_back(ok); };
  auto reward = rewarded();
  auto banner = ads.banners[0];
  auto interstitial = staticAd();
  constexpr int kPairs = 60, kOthers = 80;
  std::atomic<int> finished{0};
  // Each reward/close pair comes from one network thread, in that order, as a watched ad.
  std::thread sdk([&] {
    std::mt19937 rng(11);
    for (int i = 0; i < kPairs; ++i) {
      jitter(rng);
      reward->earn();
      jitter(rng);
      reward->close();
    }
    ++finished;
  });
  std::thread banners([&] {
    std::mt19937 rng(12);
    for (int i = 0; i < kOthers; ++i) {
      jitter(rng);
      banner->onAdLoaded.raise();
    }
    ++finished;
  });
  std::thread failures([&] {
    std::mt19937 rng(13);
    for (int i = 0; i < kOthers; ++i) {
      jitter(rng);
      interstitial->onAdFailedToLoad.raise({3, "No fill."});
    }
    ++finished;
  });
  ASSERT_TRUE(stepUntil([&] { return finished == 3; }));
  sdk.join();
  banners.join();
  failures.join();
  step(3);
  EXPECT_EQ(callbacks, std::vector<bool>(kPairs, true)) << "one true per watched ad, never a false";
  EXPECT_TRUE(banner->visible) << "a shown banner stays shown on load";
  EXPECT_EQ(ads.rewardeds.size(), 1u + kPairs) << "one reload after each close";
}

TEST_F(AdThreads, TheLocalNetworkDrivesAWholeRoundOnItsOwnThread) {
  engine::LocalAdConfig cfg;
  cfg.loadLatencyMs = 1;
  cfg.initLatencyMs = 1;
  engine::LocalAdNetwork network(cfg);
  engine::services().ads = &network;
  world->addSystem(&network);
  std::vector<bool> callbacks;
  makeStack();
  manager->rewardObserver = [&](bool ok) { callbacks.push_back(ok); };
  ASSERT_TRUE(stepUntil([&] { return manager->isMenuAdReadyToShow() && manager->isAdReady(); }));
  manager->showChartBoostInterstial();
  ASSERT_EQ(network.currentOverlay().kind, engine::AdOverlay::Kind::Interstitial);
  network.closeOverlay();
  ASSERT_TRUE(stepUntil([&] { return manager->isMenuAdReadyToShow(); }))
      << "reloaded after the close";
  manager->ShowRewardedAdd();
  ASSERT_EQ(network.currentOverlay().kind, engine::AdOverlay::Kind::Rewarded);
  network.update(5);
  network.closeOverlay();
  ASSERT_TRUE(stepUntil([&] { return !callbacks.empty() && manager->isAdReady(); }));
  EXPECT_EQ(callbacks, std::vector<bool>{true});
  world->removeSystem(&network);
  world.reset();  // the listener lets go of its ads before the network goes
}

}  // namespace
