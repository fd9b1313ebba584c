/*
 * Each update() tests for ground, eases the horizontal velocity, moves the controller and only
 * then adds gravity. fallVelocity ties the parts together: jump() sets it and the next update()
 * applies it.
 */
#include "game/vehicles/MotorFunctions.h"

#include <algorithm>

#include "engine/components/physics/Physics.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

namespace {
constexpr float kGravity = -90.0f;
}

void MotorFunctions::awake() {
  if (!controller) controller = object().get<engine::CharacterController>();
  if (!myCollider) myCollider = object().get<engine::Collider>();
}

void MotorFunctions::start() {
  if (myCollider) distanceToGround = myCollider->bounds().extents().y;
}

void MotorFunctions::Stop() {
  moveDirection = glm::vec3(0.0f);
  targetDirection = glm::vec3(0.0f);
}

void MotorFunctions::jump(float jumpSpeed) {
  // Relies on the ground test of the last update(), not a fresh one.
  if (isGrounded) fallVelocity = jumpSpeed;
}

bool MotorFunctions::onGroundCheck() const {
  if (controller && controller->isGrounded()) return true;
  if (!myCollider) return false;
  glm::vec3 centre = myCollider->bounds().center();
  // The ray starts inside the character's own collider, which is therefore excluded.
  return engine::raycast(world(), centre, {0, -1, 0}, distanceToGround + 0.1f, myCollider.get())
      .has_value();
}

void MotorFunctions::update() {
  const float dt = world().time().deltaTime;
  isGrounded = onGroundCheck();
  // At 0.02 s and the default rate, t is 0.2, so a fifth of the gap closes; the clamp prevents
  // overshoot.
  float t = std::clamp(dt * lerpTime, 0.0f, 1.0f);
  moveDirection.x += (targetDirection.x - moveDirection.x) * t;
  moveDirection.z += (targetDirection.z - moveDirection.z) * t;
  moveDirection.y = fallVelocity;
  if (controller) controller->Move(glm::vec3(moveDirection.x, fallVelocity, moveDirection.z) * dt);
  if (!isGrounded) fallVelocity += gravityMultiplier * kGravity * dt;
}

}  // namespace game
