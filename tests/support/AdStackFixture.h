#pragma once
// A World with the ad stack built in code over test doubles: a canned web service for
// the probe, a fake ads service, an analytics recorder and a fake device.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MainQueue.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"
#include "game/GameComponents.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdmobAdListener.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BuildSettings.h"
#include "game/ads/InternetCheck.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/ads/MediationInitialization.h"
#include "game/analytics/TavoAnalysisManager.h"
#include "support/AdTestDoubles.h"
#include "support/CannedWebService.h"

namespace fdtest {

class AdStackFixture : public ::testing::Test {
 protected:
  static constexpr const char* kProbe = "https://probe.test/";
  static constexpr const char* kBanner = "ca-app-pub-1111111111111111/1000000001";
  static constexpr const char* kStatic = "ca-app-pub-1111111111111111/1000000002";
  static constexpr const char* kVideo = "ca-app-pub-1111111111111111/1000000003";
  static constexpr const char* kRewarded = "ca-app-pub-1111111111111111/1000000004";
  static constexpr const char* kNative = "ca-app-pub-1111111111111111/1000000005";
  static constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";

  void SetUp() override {
    // Delayed calls find operations through the registry, as in a scene.
    game::registerGameComponents(engine::Registry::instance());
    game::AdConstants::resetForTests();
    game::AdsManager::isShowMenuAd = game::AdsManager::isUnLockLevel = game::AdsManager::isRevive =
        false;
    game::BuildSettings::setCurrent(settings());
    engine::services().web = &web;
    engine::services().ads = &ads;
    engine::services().analytics = &analytics;
    engine::services().device = &device;
    web.reply(kProbe, {200, "ok"});
    world = std::make_unique<engine::World>(engine::standardWorldContext());
  }
  void TearDown() override {
    world.reset();
    engine::services() = {};
    engine::MainQueue::instance().drain();
  }

  static game::BuildSettings settings() {
    game::BuildSettings s;
    s.appVersion = "9.9.9";
    s.probeAddress = kProbe;
    s.android = {
        "ca-app-pub-1111111111111111~1000000000", kBanner, kStatic, kVideo, kRewarded, kNative};
    s.testBanner = kTestBanner;
    s.testInterstitial = kTestInterstitial;
    s.testRewarded = kTestRewarded;
    return s;
  }

  /// Builds the stack as the AdStack template does; the check starts at once.
  void makeStack(bool removeAds = false, bool testMode = false) {
    stack = world->create("AdStack");
    stack->addComponent<game::MainThreadDispatcher>();
    manager = stack->addComponent<game::AdsManager>();
    // Set after creation, as a template would; false keeps what the build settings gave.
    if (removeAds) manager->removeAds = true;
    if (testMode) manager->testMode = true;
    check = stack->addComponent<game::InternetCheck>();
    mediation = stack->addComponent<game::MediationInitialization>();
    listener = stack->addComponent<game::AdmobAdListener>();
    sender = world->create("Analytics")->addComponent<game::TavoAnalysisManager>();
  }
  void step(int frames = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) world->frame(dt);
  }
  /// The stack with a passed check, a ready network and its first load made.
  void goOnline(bool removeAds = false, bool testMode = false) {
    makeStack(removeAds, testMode);
    step(3);
    ASSERT_TRUE(check->isInternetAvailable);
    ASSERT_EQ(ads.initializeCalls, 1);
    ads.completeInit({{"LocalNetwork", true}});
    step(2);
    ASSERT_TRUE(mediation->isMediationInitialized);
  }
  std::shared_ptr<FakeFullScreenAd> staticAd() const {
    return ads.lastInterstitial(listener->admobStatic);
  }
  std::shared_ptr<FakeFullScreenAd> videoAd() const {
    return ads.lastInterstitial(listener->admobInterstitial);
  }
  std::shared_ptr<FakeFullScreenAd> rewarded() const {
    return ads.rewardeds.empty() ? nullptr : ads.rewardeds.back();
  }
  /// The "Ads_Analysis" values sent so far, in order.
  std::vector<std::string> adsAnalysis() const {
    std::vector<std::string> out;
    for (auto& e : analytics.events())
      if (e.name == "Ads_Analysis") out.push_back(e.params.at(0).second);
    return out;
  }

  CannedWebService web;
  FakeAdsService ads;
  RecordingAnalytics analytics;
  FakeDevice device;
  std::unique_ptr<engine::World> world;
  engine::Object* stack = nullptr;
  game::AdsManager* manager = nullptr;
  game::InternetCheck* check = nullptr;
  game::MediationInitialization* mediation = nullptr;
  game::AdmobAdListener* listener = nullptr;
  game::TavoAnalysisManager* sender = nullptr;
};

}  // namespace fdtest
