/*
 * Enters the analytics components in the registry, where the strings are the lookup keys: a C++
 * method can be renamed freely as long as its string stays.
 */
#include "game/analytics/AnalyticsComponents.h"

#include "engine/data/Registry.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/TavoAnalysisManager.h"
#include "game/analytics/TavoDeviceSettings.h"

namespace game {

void registerAnalyticsComponents(engine::Registry& reg) {
  reg.add<TavoAnalysisManager>("TavoAnalysisManager")
      .op("AdAnalysis", &TavoAnalysisManager::AdAnalysis)
      .op("CustomeAdAnalysis", &TavoAnalysisManager::CustomeAdAnalysis)
      .op("miniEvents", &TavoAnalysisManager::miniEvents);
  // No operations are listed, so this entry exposes none of its event methods by name.
  reg.add<AnalyticsManager>("AnalyticsManager");
  reg.add<TavoDeviceSettings>("TavoDeviceSettings")
      .op("LowDeviceCheck", &TavoDeviceSettings::LowDeviceCheck);
}

}  // namespace game
