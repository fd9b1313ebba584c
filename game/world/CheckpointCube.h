#pragma once
// A task checkpoint of a household level. While the mother (tag "Player") stands in its
// volume it is the level manager's current trigger and shows the interact button, whose
// press runs the next task (Manager::CheckTaskManager).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CheckpointCube : public engine::Component {
 public:
  /// The interact button this checkpoint shows and hides.
  engine::ObjectRef InteractButton;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onDisable() override;
};

}  // namespace game
