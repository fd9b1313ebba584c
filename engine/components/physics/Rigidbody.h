#pragma once
// Makes the colliders of its object a rigid body: dynamic (moved by the physics step and
// copied back to the object after it) or kinematic (moved only by its object's
// transform, pushing dynamic bodies). Like a physics engine's body, it has no enabled
// switch of its own: it acts while it exists.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  /// Moved only by its object's transform.
  bool isKinematic = false;
  /// The world's gravity (-9.81 m/s² on y) acts on it.
  bool useGravity = true;
  /// Kilograms, > 0.
  float mass = 1.0f;
  /// Linear velocity, m/s: the start value from data, then the body's after each step.
  glm::vec3 velocity{0.0f};

  void onEnable() override;
  void onDestroy() override;

  /// Sets the linear velocity of the body now, m/s.
  void setVelocity(glm::vec3 v);
  /// Switches between kinematic and dynamic.
  void setKinematic(bool kinematic);
  /// True once the component is being destroyed (its colliders turn static).
  bool removed() const { return removed_; }

 private:
  void refreshColliders(bool onlyWithoutBody);
  bool removed_ = false;
};

}  // namespace engine
