#pragma once
// The low-end device check: sets AdConstants::limitAds on an old system version or a
// device with less than 1024 MB of memory.

#include "engine/core/Component.h"

namespace game {

class TavoDeviceSettings : public engine::Component {
 public:
  /// The system version that counts as low-end wherever it appears in the description.
  static constexpr const char* kLowEndSystem = "Android OS 8.1";
  /// Memory below this many MB counts as low-end.
  static constexpr int kMemoryLimitMB = 1024;

  void awake() override;
  /// Sets limitAds on a low-end device; never clears it. Without a device service it
  /// leaves limitAds as it is.
  void LowDeviceCheck();
};

}  // namespace game
