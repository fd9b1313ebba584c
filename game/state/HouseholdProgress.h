#pragma once
// Household level progress and unlocking, shared by the
// level manager and the household level-selection screen.
// None of these flush: the store commits at the end of the frame (Preferences flushes
// on its own). Sums are unchecked 32-bit arithmetic and wrap.

#include <cstdint>

namespace engine {
class SettingsStore;
}

namespace game {

/// Task path (Manager.LevelCompleteMethod): stores 1 under "Level" + (currentLevel + 1),
/// so completing index 0 stores "Level1" and index 9 stores "Level10". "Level" is untouched.
void recordTaskPathCompletion(engine::SettingsStore& store, int32_t currentLevel);

/// Trigger path (Manager.LevelComplete): when "Level" < "SelectedLevel" + 1, stores
/// "SelectedLevel" + 1 under "Level" (never lowers it). "Level" + n keys are untouched.
/// Returns true when it stored.
bool recordTriggerPathCompletion(engine::SettingsStore& store);

/// Unlocking, step 1: when Preferences::Instance().Unlocklevels() is 1, sets LevelUnlock
/// to `levelButtonCount` (which writes all ten Preferences keys and flushes).
void applyUnlockAllLevels(int32_t levelButtonCount);

/// Unlocking, step 2: true when "Level" + position holds 1 (position is one-based).
bool isLevelButtonOpen(engine::SettingsStore& store, int32_t position);

}  // namespace game
