#pragma once
// Shopping by car (level index 1).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level2_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level2_script> instance;

  engine::ObjectRef GarageCar;
  engine::ObjectRef MarketCar;
  engine::ObjectRef MarketMomSpawn;
  engine::ObjectRef DummyFood1;
  engine::ObjectRef DummyFood2;
  engine::ObjectRef DummyCart;
  engine::ObjectRef PlayerCart;
  std::vector<engine::ObjectRef> Level_Checkpoints;
  std::vector<engine::ObjectRef> TaskObjects;

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }

  engine::Routine RunTask(Manager& m, int task) override;
 private:
  void showItem(size_t i) const;
  void hideItem(size_t i) const;
};

}  // namespace game
