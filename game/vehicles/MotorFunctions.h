#pragma once
// The low-level mover under the player character: eases the actual horizontal velocity
// toward a wished one, applies its own gravity (-90 units/s² times gravityMultiplier),
// tests for ground, and moves the character controller by the result every frame. It
// also performs the jump. Units are world units (metres) and seconds of game time.

#include <glm/vec3.hpp>

#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/Collider.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class MotorFunctions : public engine::Component {
 public:
  /// Scales the built-in gravity of -90 units/s².
  float gravityMultiplier = 1.0f;
  /// Rate at which the horizontal velocity approaches the target, per second.
  float lerpTime = 10.0f;
  /// The actual velocity, units/s; y mirrors fallVelocity.
  glm::vec3 moveDirection{0.0f};
  /// The wished velocity, units/s; only x and z are used.
  glm::vec3 targetDirection{0.0f};
  /// Vertical velocity, units/s, positive up. Kept on landing (see update).
  float fallVelocity = 0.0f;
  /// The character controller on the same object (found at creation).
  engine::Handle<engine::CharacterController> controller;
  /// Half the height of the collider's world bounds (set at start); 0.1 until then.
  float distanceToGround = 0.1f;
  /// The result of the last ground test.
  bool isGrounded = false;
  /// The collider on the same object (found at creation).
  engine::Handle<engine::Collider> myCollider;

  void awake() override;
  void start() override;
  void update() override;

  /// Sets the wished velocity (units/s; y is stored and ignored).
  void Move(glm::vec3 dir) { targetDirection = dir; }
  /// Halts horizontal motion at once; a fall or a jump goes on.
  void Stop();
  /// Gives the vertical velocity `jumpSpeed` (units/s) when grounded; otherwise nothing.
  void jump(float jumpSpeed);
  /// True when the last controller move touched ground, or a ray from the collider's
  /// centre straight down finds something within half its height + 0.1.
  bool onGroundCheck() const;
};

}  // namespace game
