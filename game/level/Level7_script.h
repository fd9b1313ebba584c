#pragma once
// School bags and the children's meal (level index 6).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level7_script : public LevelScriptOf<Level7_script, 6> {
 public:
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

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
