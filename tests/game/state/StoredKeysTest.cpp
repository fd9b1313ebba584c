/*
 * Pins the text of the storage keys, their number and the defaults used when reading them. Saved
 * values are found by these exact strings, so renaming a key would leave a player's earlier value
 * unread.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/state/StoredKeys.h"

namespace {

using namespace game;

TEST(StoredKeys, NumberedKeysAreDecimalWithoutLeadingZeros) {
  EXPECT_EQ(levelKey(1), "Level1");
  EXPECT_EQ(levelKey(10), "Level10");
  EXPECT_EQ(levelKey(0), "Level0");
  EXPECT_EQ(playerKey(3), "Player3");
  EXPECT_EQ(bikeKey(12), "Bike12");
}

TEST(StoredKeys, EveryFixedKeyIsDistinct) {
  // A set drops duplicates, so equal sizes prove that no two fixed keys share a text.
  std::set<std::string_view> seen(keys::allFixed.begin(), keys::allFixed.end());
  EXPECT_EQ(seen.size(), keys::allFixed.size());
  // Adding or removing a fixed key means changing this count as well.
  EXPECT_EQ(keys::allFixed.size(), 26u);
  EXPECT_TRUE(seen.contains("Level"));
  EXPECT_TRUE(seen.contains("level")) << "\"Level\" and the Preferences \"level\" are two keys";
}

TEST(StoredKeys, PreferencesKeysInLoadOrder) {
  std::array<std::string_view, 10> want{
      "level",         "levelUnlock",  "score",        "rateUs",    "control",
      "swordSelected", "sword1Unlock", "sword2Unlock", "removeads", "unlocklevels"};
  // Arrays compare element by element, so a changed order fails even when the names are the same.
  EXPECT_EQ(keys::prefs::loadOrder, want);
}

TEST(StoredKeys, ReadDefaultsOfTheTable) {
  EXPECT_EQ(keys::defaults::Cash, 0);
  EXPECT_EQ(keys::defaults::SelectedTruck, 1);
  EXPECT_EQ(keys::defaults::forestLevelNumber, 1);
  EXPECT_EQ(keys::defaults::ForestLevelUnlocked, 1);
  EXPECT_EQ(keys::defaults::TrainLevelUnlocked, 1);
  EXPECT_EQ(keys::defaults::TrafficModeAllLevelsUnlocked, 0);
}

}  // namespace
