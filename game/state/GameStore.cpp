/*
 * Looks up the installed settings store on each call, so a store exchanged between calls is picked
 * up by the next one.
 */
#include "game/state/GameStore.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

namespace game {

engine::SettingsStore& GameStore::get(std::string_view user) {
  engine::SettingsStore* s = engine::services().settings;
  if (!s) {
    engine::log(
        std::string(user) +
        ": no settings store is installed; set engine::services().settings to a SettingsStore "
        "before the game starts (the application does at start, tests through their store "
        "fixture)");
    // The return type is a reference, which cannot express a missing store.
    std::abort();
  }
  return *s;
}

}  // namespace game
