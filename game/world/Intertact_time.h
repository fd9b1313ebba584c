#pragma once
// A box pick-up ("_Pick" tag on the spot) or drop ("_Drop") spot: entering selects its box
// slot in the level manager and shows its button; a pick-up spot ignores a carrying mother.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class Intertact_time : public engine::Component {
 public:
  /// The pick-up or drop button.
  engine::ObjectRef btn;
  /// The box slot this spot stands for (index into the manager's box arrays).
  int index = 0;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onDisable() override;
};

}  // namespace game
