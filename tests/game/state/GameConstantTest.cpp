/*
 * Checks that the static fields of GameConstant have fixed starting values after resetForTests and
 * that changing them puts nothing in the settings store. The fields are shared by the whole
 * process, so a test that reads starting values has to call the reset first, or it could see what
 * an earlier test left behind.
 */
#include <gtest/gtest.h>

#include "game/state/GameConstant.h"
#include "support/StoreFixture.h"

namespace {

using game::GameConstant;

TEST(GameConstant, StartsWithTheInitialValuesOfThePart) {
  GameConstant::resetForTests();
  EXPECT_EQ(GameConstant::sceneToLoad, "GamePlayForest");
  EXPECT_FALSE(GameConstant::isTruckButtonClicked);
  EXPECT_EQ(GameConstant::totalPoliceMen, 0);
  EXPECT_EQ(GameConstant::policeCountOnPoint, 0);
  EXPECT_FLOAT_EQ(GameConstant::PlayerHitPower, 25.0f);
  EXPECT_FALSE(GameConstant::IsFreeMode);
  EXPECT_EQ(GameConstant::numberOfKills, (std::array<int32_t, 6>{2, 2, 3, 4, 5, 6}));
  EXPECT_EQ(GameConstant::totalKills, 0);
  EXPECT_EQ(GameConstant::currentLevel, 1);
  EXPECT_EQ(GameConstant::currentPlayer, 1);
  EXPECT_EQ(GameConstant::currentBike, 1);
}

TEST(GameConstant, NumberOfKillsStartsTheSameAfterEarlierChanges) {
  GameConstant::numberOfKills = {9, 9, 9, 9, 9, 9};
  GameConstant::currentBike = 4;
  GameConstant::sceneToLoad = "Train_Mode";
  GameConstant::resetForTests();  // what a new launch sees
  EXPECT_EQ(GameConstant::numberOfKills, (std::array<int32_t, 6>{2, 2, 3, 4, 5, 6}));
  EXPECT_EQ(GameConstant::currentBike, 1);
  EXPECT_EQ(GameConstant::sceneToLoad, "GamePlayForest");
}

class GameConstantStore : public fdtest::StoreFixture {};

// The frame is ended before the store is listed, so a value held back until the end of a frame
// would show up too.
TEST_F(GameConstantStore, IsNeverStored) {
  GameConstant::numberOfKills[0] = 40;
  GameConstant::currentPlayer = 3;
  GameConstant::IsFreeMode = true;
  store.endFrame();
  EXPECT_TRUE(store.list().empty()) << "so the next launch starts from the initial values again";
}

}  // namespace
