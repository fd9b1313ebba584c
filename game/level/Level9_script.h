#pragma once
// Breakfast (level index 8).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level9_script : public LevelScriptOf<Level9_script, 8> {
 public:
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

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
