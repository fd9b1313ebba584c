#pragma once
// Taking the husband to the car (level index 3).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level4_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level4_script> instance;

  engine::ObjectRef GarageCar1;
  engine::ObjectRef Husband;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  std::vector<engine::ObjectRef> TaskObjects;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }

  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
