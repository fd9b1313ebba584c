#pragma once
// One of a pair of door triggers: the mother entering plays the opening state on both door
// leaves and removes this trigger and its twin.

#include <string>
#include <vector>

#include "engine/components/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace game {

class OpenDoor : public engine::Component {
 public:
  /// The animation controllers of the two door leaves.
  engine::Handle<engine::Animator> Door1_Anim;
  engine::Handle<engine::Animator> Door2_Anim;
  /// Plays "OpenfromInside" when true, else "OpenfromOutside".
  bool openFromInside = false;
  /// The twin trigger, removed together with this one.
  engine::ObjectRef other_door;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
