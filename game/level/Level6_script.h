#pragma once
// Cooking soup (level index 5).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level6_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level6_script> instance;

  engine::ObjectRef LightFire;
  engine::ObjectRef Bowl_placed;
  engine::ObjectRef BowlInHand;
  engine::ObjectRef TrayInHand;
  engine::ObjectRef Tray_Soup_InHand;
  engine::ObjectRef Tray_Soup_Placed;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  engine::ObjectRef VF_checkpoint;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }
  engine::Object* vfCheckpoint() const override { return VF_checkpoint.get(); }
  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
