/*
 * Holds the build's scene names in one constant table, where a name's index is its build position,
 * and looks positions up by linear search.
 */
#include "game/state/SceneCatalogue.h"

#include <array>

namespace game {
namespace {

using S = SceneCatalogue;
constexpr std::array<std::string_view, 12> kBuild{
    S::Splash,          S::MainMenu,       S::LevelSelection, S::Gameplay,
    S::PlayerSelection, S::TruckSelection, S::BikeSelection,  S::ModeSelectionMenu,
    S::GamePlayForest,  S::Train_Mode,     S::HeliCopterMode, S::Shop,
};
// Stops compilation if reordering the table moves one of the four scenes that have position
// constants.
static_assert(kBuild[S::SplashPosition] == S::Splash &&
              kBuild[S::MainMenuPosition] == S::MainMenu &&
              kBuild[S::LevelSelectionPosition] == S::LevelSelection &&
              kBuild[S::GameplayPosition] == S::Gameplay);

}  // namespace

std::span<const std::string_view> SceneCatalogue::buildOrder() { return kBuild; }

// The match is exact, including case and spaces: "Mode Selection Menu" gives 7, "gameplay" gives
// nothing.
std::optional<int> SceneCatalogue::positionOf(std::string_view name) {
  for (size_t i = 0; i < kBuild.size(); ++i) {
    if (kBuild[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace game
