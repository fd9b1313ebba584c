#pragma once
// The box level (index 0): no fields and no tasks; its boxes belong to the level manager.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level1_script : public LevelScriptOf<Level1_script, 0> {
 public:
  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
