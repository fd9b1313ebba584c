#pragma once
// Opening a promoted game's link in the browser or the store.

#include <string>

namespace game {

class PromoLink {
 public:
  /// Hands `link` to the device's open-address operation, which opens only http, https
  /// and the store's scheme; logs the line of a refusal or a failed opener, or one line
  /// without a device service. Returns true when the link was handed on.
  static bool open(const std::string& link);
};

}  // namespace game
