/*
 * Turns the game's analytics calls into named events with one parameter each. The public methods
 * choose the event and parameter names, and all of them end in send(), which checks analyticsType
 * and passes the event to the analytics service if there is one.
 */
#include "game/analytics/TavoAnalysisManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeviceService.h"
#include "engine/services/Services.h"
#include "game/ads/BuildSettings.h"

namespace game {
namespace {

std::string appVersion() {
  if (auto* device = engine::services().device) return device->appVersion();
  return BuildSettings::current().appVersion;
}

}  // namespace

void TavoAnalysisManager::awake() {
  Instance = this;
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  world().dontDestroyOnLoad(root);
}

void TavoAnalysisManager::onEnable() { analyticsType = AnalyticsType::ENGINE; }

void TavoAnalysisManager::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void TavoAnalysisManager::AdAnalysis(const std::string& adType) {
  // The version serves as the parameter name: version 1.4 with adType "Banner" sends "1.4" =
  // "Banner".
  send("Ads_Analysis", appVersion(), adType);
}

void TavoAnalysisManager::CustomeAdAnalysis(const std::string& adType) { AdAnalysis(adType); }

void TavoAnalysisManager::miniEvents(const std::string& eventType) {
  send("Mini_Events", "Events", eventType);
}

void TavoAnalysisManager::send(const std::string& event, const std::string& parameter,
                               const std::string& value) {
  if (analyticsType == AnalyticsType::NONE) {
    engine::log("No analytics sent");
    return;
  }
  // FIREBASE and FACEBOOK end here without a log line, unlike NONE.
  if (analyticsType != AnalyticsType::ENGINE) return;
  if (auto* analytics = engine::services().analytics) analytics->send(event, {{parameter, value}});
}

}  // namespace game
