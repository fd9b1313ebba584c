#pragma once
// A trigger volume on the bus route: when an object tagged "Bus" enters, it offers the
// camera-change button for 5 seconds and switches its paired trigger off for 25.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class switchCamera : public engine::Component {
 public:
  /// The button offered to the player (with its own animation controller).
  engine::ObjectRef changeCameraButton;
  /// The paired trigger on the other side.
  engine::ObjectRef otherSideCollider;

  void onTriggerEnter(engine::Collider& other) override;
  /// After `delay` seconds of game time, activates otherSideCollider again.
  engine::Routine activateOtherSideCollider(float delay);
  /// After `delay` seconds of game time, deactivates changeCameraButton.
  engine::Routine HideCamButton(float delay);
};

}  // namespace game
