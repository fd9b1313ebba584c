#pragma once
// Taking the husband to the car (level index 3).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level4_script : public LevelScriptOf<Level4_script, 3> {
 public:
  engine::ObjectRef GarageCar1;
  engine::ObjectRef Husband;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  std::vector<engine::ObjectRef> TaskObjects;

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
