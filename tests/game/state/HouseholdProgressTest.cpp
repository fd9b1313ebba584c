/*
 * Checks the two ways a finished household level is recorded, and the unlock-all step. The task
 * path marks one numbered key per level, while the trigger path derives a new value for the single
 * "Level" key from "SelectedLevel" and stores it when it is higher. Neither path touches the
 * other's keys. Unlock-all goes through the Preferences record instead, so its result shows up as
 * the keys of that record.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/state/HouseholdProgress.h"
#include "game/state/StoredKeys.h"
#include "support/StoreFixture.h"

namespace {

using namespace game;
using Pairs = std::vector<std::pair<std::string, int32_t>>;

class HouseholdProgress : public fdtest::StoreFixture {};

TEST_F(HouseholdProgress, FirstLaunchWithAnEmptyStore) {
  EXPECT_EQ(store.getInt(keys::SelectedLevel), 0) << "the first household level to load is index 0";
  EXPECT_EQ(store.getInt(keys::Cash, keys::defaults::Cash), 0);
  EXPECT_EQ(store.getInt(keys::SelectedTruck, keys::defaults::SelectedTruck), 1);
  for (int p = 1; p <= 10; ++p) EXPECT_FALSE(isLevelButtonOpen(store, p));
}

TEST_F(HouseholdProgress, TaskPathStoresLevelNPlusOneAndLeavesLevelAlone) {
  store.setInt(keys::Level, 3);
  // Level indexes count from 0 and buttons from 1: index 0 is stored as "Level1" and index 9 as
  // "Level10".
  recordTaskPathCompletion(store, 0);
  recordTaskPathCompletion(store, 9);
  EXPECT_EQ(store.list(), (Pairs{{"Level", 3}, {"Level1", 1}, {"Level10", 1}}));
  EXPECT_TRUE(isLevelButtonOpen(store, 1));
  EXPECT_TRUE(isLevelButtonOpen(store, 10));
  EXPECT_FALSE(isLevelButtonOpen(store, 2));
}

TEST_F(HouseholdProgress, TriggerPathRaisesLevelToSelectedPlusOne) {
  store.setInt(keys::SelectedLevel, 4);
  EXPECT_TRUE(recordTriggerPathCompletion(store));
  EXPECT_EQ(store.getInt(keys::Level), 5);
}

TEST_F(HouseholdProgress, TriggerPathNeverLowersLevel) {
  store.setInt(keys::Level, 6);
  // Level 2 would give 3, which is below the stored 6, so nothing is written and the call returns
  // false.
  store.setInt(keys::SelectedLevel, 2);  // replaying a lower level
  EXPECT_FALSE(recordTriggerPathCompletion(store));
  EXPECT_EQ(store.getInt(keys::Level), 6);
  store.setInt(keys::SelectedLevel, 5);  // same level again: 6 is not below 6
  EXPECT_FALSE(recordTriggerPathCompletion(store));
  EXPECT_EQ(store.getInt(keys::Level), 6);
}

TEST_F(HouseholdProgress, TriggerPathLeavesEveryLevelNKeyUnchanged) {
  store.setInt(levelKey(1), 1);
  store.setInt(levelKey(2), 0);
  store.setInt(keys::SelectedLevel, 8);
  recordTriggerPathCompletion(store);
  EXPECT_EQ(store.list(),
            (Pairs{{"Level", 9}, {"Level1", 1}, {"Level2", 0}, {"SelectedLevel", 8}}));
}

TEST_F(HouseholdProgress, OutOfRangeValuesAreUsedUnchanged) {
  store.setInt(keys::SelectedLevel,
               std::numeric_limits<int32_t>::max());  // +1 wraps, as unchecked int
  EXPECT_FALSE(recordTriggerPathCompletion(store));
  // The index is not clamped: -5 plus 1 gives -4, which goes into the key with its sign.
  recordTaskPathCompletion(store, -5);
  EXPECT_TRUE(store.hasKey("Level-4"));
}

TEST_F(HouseholdProgress, UnlockAllDoesNothingUnlessUnlocklevelsIsOne) {
  applyUnlockAllLevels(10);
  EXPECT_TRUE(store.list().empty());
  // 1 is the creation value of the record, so the requested 10 was not applied.
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
}

TEST_F(HouseholdProgress, UnlockAllSetsLevelUnlockToTheButtonCount) {
  store.setInt(keys::prefs::unlocklevels, 1);
  applyUnlockAllLevels(10);
  EXPECT_EQ(store.getInt(keys::prefs::levelUnlock), 10);
  EXPECT_EQ(store.list().size(), 10u) << "all ten Preferences keys are stored";
  EXPECT_FALSE(store.hasPendingChanges());
}

}  // namespace
