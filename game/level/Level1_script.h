#pragma once
// The box level (index 0): no task table; its boxes belong to the level manager.
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level1_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level1_script> instance;

  void awake() override;
  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
