/*
 * Resolves a link name to an address through the current build settings and hands it to the device
 * service. Each failure ends in a log line, so menu buttons can call it without checking anything.
 */
#include "game/ui/MenuLinks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/DeviceService.h"
#include "engine/services/Services.h"
#include "game/ads/BuildSettings.h"

namespace game {

void MenuLinks::open(std::string_view name) {
  const auto& links = BuildSettings::current().links;
  auto it = links.find(std::string(name));
  // An entry that is present but empty is treated like a missing one, so the device never receives
  // an empty address.
  if (it == links.end() || it->second.empty()) {
    engine::log("menu: the link \"" + std::string(name) + "\" is not set in the build settings");
    return;
  }
  engine::DeviceService* device = engine::services().device;
  if (!device) {
    engine::log("menu: no device service to open the link \"" + std::string(name) + "\"");
    return;
  }
  engine::Result<void> opened = device->openAddress(it->second);
  if (!opened) engine::log(opened.error().message);
}

}  // namespace game
