#pragma once
// A wake-up volume: the wake-up button shows while the mother (tag "Player") stays inside and hides when she leaves.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class wakeupkidsbutton : public engine::Component {
 public:
  /// The wake-up button (bound to Manager::wakupeveryone).
  engine::ObjectRef button;

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
