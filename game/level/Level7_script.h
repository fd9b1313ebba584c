#pragma once
// School bags and the children's meal (level index 6).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level7_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level7_script> instance;

  engine::ObjectRef SchoolGirl;
  engine::ObjectRef SchoolBoy;
  engine::ObjectRef Kidbag_1;
  engine::ObjectRef Kidbag_2;
  engine::ObjectRef KidSit_1;
  engine::ObjectRef KidSit_2;
  engine::ObjectRef BagInHand;
  engine::ObjectRef BagPlaced;
  engine::ObjectRef KitchenFoodTray_1;
  engine::ObjectRef KitchenFoodTray_2;
  engine::ObjectRef KidFoodTray_1;
  engine::ObjectRef KidFoodTray_2;
  engine::ObjectRef TrayInHand;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  engine::ObjectRef VF_checkpoint;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }
  engine::Object* vfCheckpoint() const override { return VF_checkpoint.get(); }
  engine::Routine RunTask(Manager& m, int task) override;
};

}  // namespace game
