#include "game/analytics/TavoDeviceSettings.h"

#include "engine/core/Log.h"
#include "engine/services/DeviceService.h"
#include "engine/services/Services.h"
#include "game/ads/AdConstants.h"

namespace game {

void TavoDeviceSettings::awake() { LowDeviceCheck(); }

void TavoDeviceSettings::LowDeviceCheck() {
  engine::DeviceService* device = engine::services().device;
  if (!device) {
    engine::log("TavoDeviceSettings: no device service in this build: limitAds left as it is");
    return;
  }
  const int memoryMB = device->systemMemoryMB();
  // 0 means the size could not be read: that says nothing about the device.
  const bool lowMemory = memoryMB > 0 && memoryMB < kMemoryLimitMB;
  if (device->systemDescription().find(kLowEndSystem) != std::string::npos || lowMemory)
    AdConstants::limitAds = true;
}

}  // namespace game
