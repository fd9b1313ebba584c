#pragma once
// Every key the game keeps in the settings store, each
// name defined once. Every stored value is a 32-bit integer.
//
//   store.getInt(keys::SelectedLevel);                                  // "0 (none)": no default
//   store.getInt(keys::SelectedTruck, keys::defaults::SelectedTruck);   // read with a default
//   store.setInt(levelKey(CurrentLevel + 1), 1);                        // "Level" + n
//
// Keys whose read default is "0 (none)" in the table are read without a default
// (missing gives 0); the others have their default under keys::defaults.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {
namespace keys {

// Household levels
inline constexpr std::string_view SelectedLevel = "SelectedLevel";  ///< zero-based level to play
inline constexpr std::string_view Level = "Level";  ///< highest level completed by the trigger path
inline constexpr std::string_view LevelPrefix = "Level";  ///< "Level" + n: button n open (levelKey)

// Outfit, shop, vehicles
inline constexpr std::string_view mom = "mom";  ///< 1 = blue outfit
inline constexpr std::string_view AdsCount = "AdsCount";
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view PlayerPrefix =
    "Player";                                           ///< "Player" + n: rider n owned (playerKey)
inline constexpr std::string_view BikePrefix = "Bike";  ///< "Bike" + n: bike n owned (bikeKey)
inline constexpr std::string_view SelectedTruck = "SelectedTruck";

// Traffic/forest and train modes
inline constexpr std::string_view forestLevelNumber = "forestLevelNumber";
inline constexpr std::string_view ForestLevelUnlocked = "ForestLevelUnlocked";
inline constexpr std::string_view TrafficModeAllLevelsUnlocked = "TrafficModeAllLevelsUnlocked";
inline constexpr std::string_view TrainLevelNumber = "TrainLevelNumber";  ///< written, never read
inline constexpr std::string_view TrainLevelUnlocked = "TrainLevelUnlocked";
inline constexpr std::string_view TrainModeAllLevelsUnlocked = "TrainModeAllLevelsUnlocked";

// Rate-us, privacy, developer screenshots
inline constexpr std::string_view RateCount = "RateCount";
inline constexpr std::string_view RateStatus = "RateStatus";
inline constexpr std::string_view PolicyAgreed = "PolicyAgreed";
inline constexpr std::string_view ImageName = "ImageName";

/// The ten keys mirrored by Preferences, in the order Load reads them.
namespace prefs {
inline constexpr std::string_view level = "level";
inline constexpr std::string_view levelUnlock = "levelUnlock";
inline constexpr std::string_view score = "score";
inline constexpr std::string_view rateUs = "rateUs";
inline constexpr std::string_view control = "control";
inline constexpr std::string_view swordSelected = "swordSelected";
inline constexpr std::string_view sword1Unlock = "sword1Unlock";
inline constexpr std::string_view sword2Unlock = "sword2Unlock";
inline constexpr std::string_view removeads = "removeads";
inline constexpr std::string_view unlocklevels = "unlocklevels";
inline constexpr auto loadOrder =
    std::to_array<std::string_view>({level, levelUnlock, score, rateUs, control, swordSelected,
                                     sword1Unlock, sword2Unlock, removeads, unlocklevels});
}  // namespace prefs

/// Read defaults of the keys read with one (the table's "Read default" column).
namespace defaults {
inline constexpr int32_t Cash = 0;
inline constexpr int32_t Player = 0;  ///< for "Player" + n
inline constexpr int32_t Bike = 0;    ///< for "Bike" + n
inline constexpr int32_t SelectedTruck = 1;
inline constexpr int32_t forestLevelNumber = 1;
inline constexpr int32_t ForestLevelUnlocked = 1;
inline constexpr int32_t TrafficModeAllLevelsUnlocked = 0;
inline constexpr int32_t TrainLevelUnlocked = 1;
inline constexpr int32_t TrainModeAllLevelsUnlocked = 0;
inline constexpr int32_t RateCount = 0;
inline constexpr int32_t RateStatus = 0;
}  // namespace defaults

/// Every fixed key name (not the "+ n" families), for tools and tests.
inline constexpr auto allFixed = std::to_array<std::string_view>({SelectedLevel,
                                                                  Level,
                                                                  mom,
                                                                  AdsCount,
                                                                  Cash,
                                                                  SelectedTruck,
                                                                  forestLevelNumber,
                                                                  ForestLevelUnlocked,
                                                                  TrafficModeAllLevelsUnlocked,
                                                                  TrainLevelNumber,
                                                                  TrainLevelUnlocked,
                                                                  TrainModeAllLevelsUnlocked,
                                                                  RateCount,
                                                                  RateStatus,
                                                                  PolicyAgreed,
                                                                  ImageName,
                                                                  prefs::level,
                                                                  prefs::levelUnlock,
                                                                  prefs::score,
                                                                  prefs::rateUs,
                                                                  prefs::control,
                                                                  prefs::swordSelected,
                                                                  prefs::sword1Unlock,
                                                                  prefs::sword2Unlock,
                                                                  prefs::removeads,
                                                                  prefs::unlocklevels});

}  // namespace keys

/// "Level" + n in decimal without leading zeros: "Level1", "Level10".
std::string levelKey(int32_t n);
/// "Player" + n: rider or vehicle n owned.
std::string playerKey(int32_t n);
/// "Bike" + n: bike n owned.
std::string bikeKey(int32_t n);

}  // namespace game
