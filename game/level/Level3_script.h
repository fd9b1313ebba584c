#pragma once
// Waking the children and getting their bags (level index 2).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level3_script : public LevelScriptOf<Level3_script, 2> {
 public:
  engine::ObjectRef Girl_sleep;
  engine::ObjectRef Boy_sleep;
  engine::ObjectRef Girl_ready;
  engine::ObjectRef Boy_ready;
  engine::ObjectRef Bags;
  engine::ObjectRef BagInhand;
  engine::ObjectRef BagsOnShoulders1;
  engine::ObjectRef BagsOnShoulders2;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  std::vector<engine::ObjectRef> TaskObjects;

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
