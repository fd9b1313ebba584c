#pragma once
// Soup for the husband, then the car (level index 9).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level10_script : public LevelScriptOf<Level10_script, 9> {
 public:
  engine::ObjectRef Soup_tray_1;
  engine::ObjectRef Soup_tray_2;
  engine::ObjectRef TrayInHand;
  engine::ObjectRef Husband_sit;
  engine::ObjectRef Husband_Ready;
  engine::ObjectRef GarageCar;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  engine::ObjectRef VF_checkpoint;

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
