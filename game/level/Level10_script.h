#pragma once
// Soup for the husband, then the car (level index 9).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level10_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level10_script> instance;

  engine::ObjectRef Soup_tray_1;
  engine::ObjectRef Soup_tray_2;
  engine::ObjectRef TrayInHand;
  engine::ObjectRef Husband_sit;
  engine::ObjectRef Husband_Ready;
  engine::ObjectRef GarageCar;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  engine::ObjectRef VF_checkpoint;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }
  engine::Object* vfCheckpoint() const override { return VF_checkpoint.get(); }
  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
