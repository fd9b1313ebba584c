#pragma once
// Bedtime, under the night sky (level index 7).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level8_script : public LevelScriptOf<Level8_script, 7> {
 public:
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

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
