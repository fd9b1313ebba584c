#pragma once
// Children to school (level index 4).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level5_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level5_script> instance;

  engine::ObjectRef GarageCar;
  engine::ObjectRef Bags;
  engine::ObjectRef BagInHand;
  engine::ObjectRef Boy_Ready;
  engine::ObjectRef Girl_Ready;
  engine::ObjectRef KidsInCar;
  engine::ObjectRef KidsToSchool;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  std::vector<engine::ObjectRef> TaskObjects;
  engine::ObjectRef VF_checkpoint;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }
  engine::Object* vfCheckpoint() const override { return VF_checkpoint.get(); }
  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
