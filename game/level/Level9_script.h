#pragma once
// Breakfast (level index 8).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level9_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level9_script> instance;

  engine::ObjectRef BagsPlaced_1;
  engine::ObjectRef BagsPlaced_2;
  engine::ObjectRef BagInHand;
  engine::ObjectRef BowlPlaced_1;
  engine::ObjectRef BowlPlaced_2;
  engine::ObjectRef BowlPlaced_3;
  engine::ObjectRef BowlPlaced_4;
  engine::ObjectRef BowlInHand;
  engine::ObjectRef Breakfast_Tray_1;
  engine::ObjectRef Breakfast_Tray_2;
  engine::ObjectRef TrayInHand;
  engine::ObjectRef Husband_sit;
  engine::ObjectRef Husband_Ready;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  engine::ObjectRef VF_checkpoint;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }
  engine::Object* vfCheckpoint() const override { return VF_checkpoint.get(); }
  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
