#pragma once
// Cooking soup (level index 5).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level6_script : public LevelScriptOf<Level6_script, 5> {
 public:
  engine::ObjectRef LightFire;
  engine::ObjectRef Bowl_placed;
  engine::ObjectRef BowlInHand;
  engine::ObjectRef TrayInHand;
  engine::ObjectRef Tray_Soup_InHand;
  engine::ObjectRef Tray_Soup_Placed;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  engine::ObjectRef VF_checkpoint;

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
