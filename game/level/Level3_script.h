#pragma once
// Waking the children and getting their bags (level index 2).
// Holds the level's props and characters and runs its task table; registers itself in
// `instance` when its level root becomes active.

#include <vector>

#include "game/level/LevelScript.h"

namespace game {

class Level3_script : public LevelScript {
 public:
  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Level3_script> instance;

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

  void awake() override;
  const std::vector<engine::ObjectRef>* checkpoints() const override { return &Level_Checkpoints; }

  engine::Routine RunTask(Manager& m, int task) override;
 private:
  /// A sleeping child stands up: plays "Standup" and stands on the household floor.
  void standUp(const engine::ObjectRef& child, std::string_view field) const;
};

}  // namespace game
