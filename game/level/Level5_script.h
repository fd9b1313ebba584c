#pragma once
// Children to school (level index 4).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level5_script : public LevelScriptOf<Level5_script, 4> {
 public:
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

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
