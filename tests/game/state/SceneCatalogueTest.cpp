/*
 * Checks the ordered list of scene names and the lookup from a name to its position. The first
 * four positions have named constants, and code that loads by number relies on them, so the order
 * matters as much as the names. An unknown name gives nullopt instead of a position.
 */
#include <gtest/gtest.h>

#include "game/state/SceneCatalogue.h"

namespace {

using game::SceneCatalogue;

TEST(SceneCatalogue, BuildOrderStartsWithTheFixedPositions) {
  auto order = SceneCatalogue::buildOrder();
  ASSERT_EQ(order.size(), 12u);
  EXPECT_EQ(order[SceneCatalogue::SplashPosition], "Splash");
  EXPECT_EQ(order[SceneCatalogue::MainMenuPosition], "MainMenu");
  EXPECT_EQ(order[SceneCatalogue::LevelSelectionPosition], "LevelSelection");
  EXPECT_EQ(order[SceneCatalogue::GameplayPosition], "Gameplay");
  std::vector<std::string_view> rest(order.begin() + 4, order.end());
  EXPECT_EQ(rest, (std::vector<std::string_view>{
                      "PlayerSelection", "TruckSelection", "BikeSelection", "Mode Selection Menu",
                      "GamePlayForest", "Train_Mode", "HeliCopterMode", "Shop"}));
}

TEST(SceneCatalogue, PositionOfEveryNameLoadedByTheCode) {
  EXPECT_EQ(SceneCatalogue::positionOf("MainMenu"), 1);
  // The name constant stands for the entry with spaces in it: four fixed scenes, then the fourth
  // of the rest, gives position 7.
  EXPECT_EQ(SceneCatalogue::positionOf(SceneCatalogue::ModeSelectionMenu), 7);
  EXPECT_EQ(SceneCatalogue::positionOf("HeliCopterMode"), 10);
  EXPECT_EQ(SceneCatalogue::positionOf("NoSuchScene"), std::nullopt);
  for (auto name : SceneCatalogue::buildOrder())
    EXPECT_TRUE(SceneCatalogue::positionOf(name)) << name;
}

}  // namespace
