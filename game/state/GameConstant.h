#pragma once
// Process-wide values that the menus write and the gameplay scenes read.
// Static fields only; they start from their initial values at
// every launch, keep their values across scene loads and are never stored.
// Callers read and write the fields directly. Main thread only.

#include <array>
#include <cstdint>
#include <string>

namespace game {

struct GameConstant {
  /// Name of the vehicle-mode scene to load when play is pressed.
  static std::string sceneToLoad;
  /// True when the main menu's trucks entry was chosen last.
  static bool isTruckButtonClicked;
  /// Base count added to the per-point count (CheckInScript).
  static int32_t totalPoliceMen;
  /// Number of check-ins made (CheckInScript adds 1 on each).
  static int32_t policeCountOnPoint;
  /// No operation uses it.
  static float PlayerHitPower;
  /// True when the free-mode button of a selection screen started the scene.
  static bool IsFreeMode;
  /// No operation uses it; always starts as 2, 2, 3, 4, 5, 6.
  static std::array<int32_t, 6> numberOfKills;
  /// No operation uses it.
  static int32_t totalKills;
  /// No operation uses it.
  static int32_t currentLevel;
  /// One-based number of the chosen rider.
  static int32_t currentPlayer;
  /// One-based number of the chosen bike.
  static int32_t currentBike;

  /// Puts every field back to its initial value, as a fresh launch sees them (tests).
  static void resetForTests();
};

}  // namespace game
