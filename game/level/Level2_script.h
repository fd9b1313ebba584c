#pragma once
// Shopping by car (level index 1).
// Holds the level's props and characters (the fields scene data sets) and its task table.

#include <vector>

#include "game/level/LevelScriptOf.h"

namespace game {

class Level2_script : public LevelScriptOf<Level2_script, 1> {
 public:
  engine::ObjectRef GarageCar;
  engine::ObjectRef MarketCar;
  engine::ObjectRef MarketMomSpawn;
  engine::ObjectRef DummyFood1;
  engine::ObjectRef DummyFood2;
  engine::ObjectRef DummyCart;
  engine::ObjectRef PlayerCart;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  std::vector<engine::ObjectRef> TaskObjects;

  /// The fields that scene data sets, in declaration order.
  static const std::vector<Field>& fields();
  const TaskTable& tasks() const override;
};

}  // namespace game
