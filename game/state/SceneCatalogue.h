#pragma once
// The scenes of the build: their names and the build order.
// The code loads some scenes by build position; positions 0 to 3 are fixed.

#include <optional>
#include <span>
#include <string_view>

namespace game {

struct SceneCatalogue {
  // Names, as the scene files and the code spell them.
  static constexpr std::string_view Splash = "Splash";
  static constexpr std::string_view MainMenu = "MainMenu";
  static constexpr std::string_view LevelSelection = "LevelSelection";
  static constexpr std::string_view Gameplay = "Gameplay";
  static constexpr std::string_view PlayerSelection = "PlayerSelection";
  static constexpr std::string_view TruckSelection = "TruckSelection";
  static constexpr std::string_view BikeSelection = "BikeSelection";
  static constexpr std::string_view ModeSelectionMenu = "Mode Selection Menu";
  static constexpr std::string_view GamePlayForest = "GamePlayForest";
  static constexpr std::string_view Train_Mode = "Train_Mode";
  static constexpr std::string_view HeliCopterMode = "HeliCopterMode";
  static constexpr std::string_view Shop = "Shop";

  // The build positions the code relies on.
  static constexpr int SplashPosition = 0;  ///< the scene in which the game starts
  static constexpr int MainMenuPosition = 1;
  static constexpr int LevelSelectionPosition = 2;
  static constexpr int GameplayPosition = 3;

  /// Every scene of the build, by build position.
  static std::span<const std::string_view> buildOrder();
  /// The build position of a scene, or nothing when the build has no such scene.
  static std::optional<int> positionOf(std::string_view name);
};

}  // namespace game
