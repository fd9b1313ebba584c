#pragma once
// The component of the first scene: moves on to the main menu after 2.5 s of game time.

#include "engine/core/Component.h"

namespace game {

class Splash : public engine::Component {
 public:
  void start() override;
  /// Loads the scene at build position 1 (the main menu).
  void MainMenu();
};

}  // namespace game
