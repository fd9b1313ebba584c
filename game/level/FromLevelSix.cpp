/*
 * Decides once, at start, with a strict comparison: an upperLimit of 5 hides the object at level 5
 * and shows it at 6.
 */
#include "game/level/FromLevelSix.h"

#include "engine/core/Object.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {

void FromLevelSix::start() {
  const int n = GameStore::get("FromLevelSix")
                    .getInt(keys::forestLevelNumber, keys::defaults::forestLevelNumber);
  object().setActive(upperLimit < static_cast<float>(n));
}

}  // namespace game
