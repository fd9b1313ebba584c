/*
 * Passes a link to the device service and reduces the outcome to a bool, with one log line when
 * the service is absent or reports a failure.
 */
#include "game/promo/PromoLink.h"

#include "engine/core/Log.h"
#include "engine/services/DeviceService.h"
#include "engine/services/Services.h"

namespace game {

bool PromoLink::open(const std::string& link) {
  engine::DeviceService* device = engine::services().device;
  if (!device) {
    engine::log("promo: no device service in this build: link not opened");
    return false;
  }
  engine::Result<void> opened = device->openAddress(link);
  if (!opened) engine::log(opened.error().message);
  return opened.has_value();
}

}  // namespace game
