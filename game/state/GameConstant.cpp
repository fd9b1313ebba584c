/*
 * Defines the shared values that menus set and gameplay reads, and can put them back to their
 * starting state. Both the definitions and resetForTests take their values from Initial, so a
 * launch and a reset agree. A new field needs an entry in all three places, or a reset would leave
 * its old value behind.
 */
#include "game/state/GameConstant.h"

namespace game {
namespace {

// The initial values, kept in one place for the definitions
// below and for resetForTests.
struct Initial {
  // Holds until a level click or a free-mode button writes another name.
  static constexpr const char* sceneToLoad = "GamePlayForest";
  static constexpr bool isTruckButtonClicked = false;
  static constexpr int32_t totalPoliceMen = 0;
  static constexpr int32_t policeCountOnPoint = 0;
  static constexpr float PlayerHitPower = 25.0f;
  static constexpr bool IsFreeMode = false;
  static constexpr std::array<int32_t, 6> numberOfKills{2, 2, 3, 4, 5, 6};
  static constexpr int32_t totalKills = 0;
  static constexpr int32_t currentLevel = 1;
  // Rider and bike numbers start at 1, matching the selection screen, which stores its index plus
  // 1.
  static constexpr int32_t currentPlayer = 1;
  static constexpr int32_t currentBike = 1;
};

}  // namespace

std::string GameConstant::sceneToLoad = Initial::sceneToLoad;
bool GameConstant::isTruckButtonClicked = Initial::isTruckButtonClicked;
int32_t GameConstant::totalPoliceMen = Initial::totalPoliceMen;
int32_t GameConstant::policeCountOnPoint = Initial::policeCountOnPoint;
float GameConstant::PlayerHitPower = Initial::PlayerHitPower;
bool GameConstant::IsFreeMode = Initial::IsFreeMode;
std::array<int32_t, 6> GameConstant::numberOfKills = Initial::numberOfKills;
int32_t GameConstant::totalKills = Initial::totalKills;
int32_t GameConstant::currentLevel = Initial::currentLevel;
int32_t GameConstant::currentPlayer = Initial::currentPlayer;
int32_t GameConstant::currentBike = Initial::currentBike;

// Assigns fields one by one, since static members cannot be reset by assigning a fresh object.
void GameConstant::resetForTests() {
  sceneToLoad = Initial::sceneToLoad;
  isTruckButtonClicked = Initial::isTruckButtonClicked;
  totalPoliceMen = Initial::totalPoliceMen;
  policeCountOnPoint = Initial::policeCountOnPoint;
  PlayerHitPower = Initial::PlayerHitPower;
  IsFreeMode = Initial::IsFreeMode;
  // Copies the whole array, so changes made to single elements are undone too.
  numberOfKills = Initial::numberOfKills;
  totalKills = Initial::totalKills;
  currentLevel = Initial::currentLevel;
  currentPlayer = Initial::currentPlayer;
  currentBike = Initial::currentBike;
}

}  // namespace game
