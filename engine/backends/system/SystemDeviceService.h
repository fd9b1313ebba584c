#pragma once
// The desktop device backend: xdg-open for addresses, uname, sysinfo, getifaddrs.

#include <memory>

#include "engine/services/DeviceService.h"

namespace engine {

/// Creates the desktop device service. Addresses open with `xdg-open`, spawned without
/// a shell and never waited for.
std::unique_ptr<DeviceService> makeSystemDeviceService();

}  // namespace engine
