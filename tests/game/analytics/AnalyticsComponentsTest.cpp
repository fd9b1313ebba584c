// The analytics sender's back ends, the game-event facade and the low-end device check.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/TavoDeviceSettings.h"
#include "support/AdStackFixture.h"

namespace {

using fdtest::AdStackFixture;
using Type = game::TavoAnalysisManager::AnalyticsType;

// Checks what leaves the game as analytics and what the device check does to the ads. The sender
// is created on its own object, given a back end and called; the events recorded by the fake
// analytics service then show what was sent. The game-event facade is called as well, to show that
// it sends nothing. The device check runs when its component is created, so its cases describe the
// device first and read limitAds straight afterwards.
struct BackEndCase {
  const char* name;
  Type type;
  bool sends;
  bool logs;
};

class AnalyticsBackEnd : public AdStackFixture,
                         public ::testing::WithParamInterface<BackEndCase> {};

TEST_P(AnalyticsBackEnd, SendsOnlyThroughTheEngine) {
  auto* sender = world->create("Analytics")->addComponent<game::TavoAnalysisManager>();
  // Assigned after the component is added, because enabling the sender puts ENGINE back and would
  // overwrite an earlier choice.
  sender->analyticsType = GetParam().type;
  engine::LogCapture log;
  sender->AdAnalysis("ADMOB_STATIC");
  sender->CustomeAdAnalysis("ADMOB_STATIC");
  sender->miniEvents("level_1");
  // One line for each of the three calls above, and only for NONE; Firebase and Facebook neither
  // send nor log.
  EXPECT_EQ(log.count("No analytics sent"), GetParam().logs ? 3 : 0);
  auto events = analytics.events();
  if (!GetParam().sends) {
    EXPECT_TRUE(events.empty());
    return;
  }
  ASSERT_EQ(events.size(), 3u);
  // The app version is the parameter key and the ad name is its value, so the events can be told
  // apart by version.
  const engine::AnalyticsParams expected{{"2.7.1", "ADMOB_STATIC"}};
  EXPECT_EQ(events[0].name, "Ads_Analysis");
  EXPECT_EQ(events[0].params, expected);
  EXPECT_EQ(events[1].name, events[0].name) << "CustomeAdAnalysis sends the same event";
  EXPECT_EQ(events[1].params, events[0].params);
  EXPECT_EQ(events[2].name, "Mini_Events");
  // Mini events use the fixed key Events in place of the version.
  EXPECT_EQ(events[2].params, (engine::AnalyticsParams{{"Events", "level_1"}}));
}

INSTANTIATE_TEST_SUITE_P(Types, AnalyticsBackEnd,
                         ::testing::Values(BackEndCase{"Engine", Type::ENGINE, true, false},
                                           BackEndCase{"None", Type::NONE, false, true},
                                           BackEndCase{"Firebase", Type::FIREBASE, false, false},
                                           BackEndCase{"Facebook", Type::FACEBOOK, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class AnalyticsSender : public AdStackFixture {};

TEST_F(AnalyticsSender, EnablingPutsTheEngineBackEndBack) {
  auto* sender = world->create("Analytics")->addComponent<game::TavoAnalysisManager>();
  sender->analyticsType = Type::NONE;
  // Switching off and on again runs the enabling step, which discards the NONE chosen above.
  sender->setEnabled(false);
  sender->setEnabled(true);
  EXPECT_EQ(sender->analyticsType, Type::ENGINE);
}

TEST_F(AnalyticsSender, EveryCreationReplacesTheInstance) {
  auto* first = world->create("A")->addComponent<game::TavoAnalysisManager>();
  auto* second = world->create("B")->addComponent<game::TavoAnalysisManager>();
  EXPECT_NE(first, second);
  // The newest sender wins; the first one is not removed, unlike a second copy of the game-event
  // facade below.
  EXPECT_EQ(game::TavoAnalysisManager::Instance.get(), second);
}

TEST_F(AnalyticsSender, AShownBannerIsReportedWithTheVersion) {
  goOnline();
  // Drops what start-up reported, such as the result of the internet check, so the banner is the
  // one event left.
  analytics.clear();
  listener->ShowBannerAd();
  auto events = analytics.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Ads_Analysis");
  EXPECT_EQ(events[0].params, (engine::AnalyticsParams{{"2.7.1", "ADMOB_BANNER"}}));
}

TEST_F(AnalyticsSender, TheGameEventFacadeIsOneInstanceAndDoesNothing) {
  // With no facade in the world yet, this call creates one on an object of its own; the next call
  // finds the same one.
  auto* m = game::AnalyticsManager::Instance(*world);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(game::AnalyticsManager::Instance(*world), m);
  EXPECT_EQ(m->object().name(), "AnalyticsManager");
  auto* copy = world->create("Copy")->addComponent<game::AnalyticsManager>();
  // The copy is gone after this frame, so its pointer must not be used again; the lookup by name
  // below checks the removal instead.
  step();
  EXPECT_EQ(game::AnalyticsManager::Instance(*world), m) << "a later copy removes itself";
  (void)copy;
  EXPECT_EQ(world->find("Copy"), nullptr);
  // Sample calls with different argument types; the empty event list below shows that none of them
  // sends anything.
  m->rewarded_watch(game::AnalyticsManager::rewardedstate::DOUBLE_COINS, 3, 4);
  m->LevelStatus(game::AnalyticsManager::levelState::OTHER_MODES, 9);
  m->inAppPurchaseAnalytics("bike", true);
  EXPECT_TRUE(analytics.events().empty());
}

// Holds the device text and memory in megabytes that the check reads, with the limitAds value
// expected from them.
struct DeviceCase {
  const char* name;
  const char* description;
  int memoryMB;
  bool limited;
};

class LowDeviceCheck : public AdStackFixture, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(LowDeviceCheck, LimitsAdsOnlyOnALowEndDevice) {
  // The device must be described before the component is created, since the expectation follows
  // without a step.
  device.description = GetParam().description;
  device.memoryMB = GetParam().memoryMB;
  world->create("Device")->addComponent<game::TavoDeviceSettings>();
  EXPECT_EQ(game::AdConstants::limitAds, GetParam().limited);
}

// Either reason is enough: Android 8.1 is limited even with 4096 MB, also when the text stands
// inside a longer one, and Android 10 is limited by 1023 MB but not by 1024. A memory of 0 counts
// as unknown and not as low.
INSTANTIATE_TEST_SUITE_P(
    Devices, LowDeviceCheck,
    ::testing::Values(DeviceCase{"OldSystem", "Android OS 8.1.0 / API-27", 4096, true},
                      DeviceCase{"OldSystemInside", "Phone (Android OS 8.1) build 5", 4096, true},
                      DeviceCase{"Memory1023", "Android OS 10 / API-29", 1023, true},
                      DeviceCase{"Memory1024", "Android OS 10 / API-29", 1024, false},
                      DeviceCase{"Desktop", "Linux 6.1.0 x86_64", 16000, false},
                      DeviceCase{"MemoryUnknown", "Linux 6.1.0 x86_64", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsSender, TheDeviceCheckNeverClearsLimitAds) {
  // Set beforehand, as another source may have limited the ads already; the check can add the
  // limit but does not lift it.
  game::AdConstants::limitAds = true;
  world->create("Device")->addComponent<game::TavoDeviceSettings>();
  EXPECT_TRUE(game::AdConstants::limitAds);
}

}  // namespace
