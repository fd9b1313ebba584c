/*
 * Keeps household progress in two separate places. The task path sets a numbered flag per level,
 * which is what isLevelButtonOpen reads, while the trigger path raises the single "Level" value.
 */
#include "game/state/HouseholdProgress.h"

#include "engine/services/SettingsStore.h"
#include "game/state/Preferences.h"
#include "game/state/StoredKeys.h"

namespace game {
namespace {

/// v + 1 with 32-bit wrap-around (unchecked, as stored values are never range-checked; no UB).
int32_t plusOne(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }

}  // namespace

void recordTaskPathCompletion(engine::SettingsStore& store, int32_t currentLevel) {
  store.setInt(levelKey(plusOne(currentLevel)), 1);
}

bool recordTriggerPathCompletion(engine::SettingsStore& store) {
  int32_t reached = plusOne(store.getInt(keys::SelectedLevel));
  // With "SelectedLevel" 4, reached is 5: a stored 4 is raised, while 5 or more is left alone, so
  // replaying an earlier level changes nothing.
  if (store.getInt(keys::Level) >= reached) return false;
  store.setInt(keys::Level, reached);
  return true;
}

void applyUnlockAllLevels(int32_t levelButtonCount) {
  Preferences& prefs = Preferences::Instance();
  if (prefs.Unlocklevels() == 1) prefs.setLevelUnlock(levelButtonCount);
}

bool isLevelButtonOpen(engine::SettingsStore& store, int32_t position) {
  return store.getInt(levelKey(position)) == 1;
}

}  // namespace game
