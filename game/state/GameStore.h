#pragma once
// The game's way to its settings store. Every game reader and writer of stored values
// goes through here, so a run without a store fails the same way everywhere: a store
// the application forgot to install is a programmer's mistake, not a damaged store
// (the store itself copes with a damaged file and goes on with defaults).

#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

class GameStore {
 public:
  /// The installed store (engine::services().settings). Without one, logs "USER: no
  /// settings store is installed; ..." naming the fix and stops the program.
  static engine::SettingsStore& get(std::string_view user);
};

}  // namespace game
