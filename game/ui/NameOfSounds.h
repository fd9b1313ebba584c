#pragma once
// The identifiers of the game's interface sounds and music (32-bit values).

#include <cstdint>

namespace game {

enum class NameOfSounds : std::int32_t {
  Button = 0,
  MainMenu = 1,
  GamePlay = 2,
  LevelComplete = 3,
  LevelFail = 4,
};

}  // namespace game
