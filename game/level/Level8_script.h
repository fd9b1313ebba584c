#pragma once
// Bedtime, under the night sky (level index 7).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level8_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level8_script> instance;

  engine::ObjectRef Kid_sit_1;
  engine::ObjectRef Kid_sit_2;
  engine::ObjectRef Girl_standing;
  engine::ObjectRef Boy_standing;
  engine::ObjectRef Husband_sit;
  engine::ObjectRef Husband_sleep;
  engine::ObjectRef kid_sleep_1;
  engine::ObjectRef kid_sleep_2;
  engine::ObjectRef Door;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  engine::ObjectRef VF_checkpoint;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }
  engine::Object* vfCheckpoint() const override { return VF_checkpoint.get(); }
  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
