#pragma once
// The menus' external pages: each a named link of the build settings ("store",
// "developer", "moreApps", "facebook", "privacy"), opened in the browser or store.

#include <string_view>

namespace game {

class MenuLinks {
 public:
  /// Opens the page of link `name`; a link the build does not set, or one the device
  /// refuses, gives one log line naming the link and nothing else happens.
  static void open(std::string_view name);
};

}  // namespace game
