#pragma once
// Opening a promoted game's link in the browser or the store.

#include <string>

namespace game {

class PromoLink {
 public:
  /// Hands `link` to the device's open-address operation, which opens only http, https
  /// and the store's scheme and logs one line for anything it refuses. Without a device
  /// service it logs one line. Returns true when the link was handed on.
  static bool open(const std::string& link);
};

}  // namespace game
