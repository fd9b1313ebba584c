/*
 * Adapts the capsule settings to the physics service's character and carries out its moves at
 * once, outside the fixed step. Collider::addToWorld() calls create(), and afterwards Move() keeps
 * the object, the service and lastPushed in agreement.
 */
#include "engine/components/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

ShapeDef CharacterController::shape() const {
  // The service takes the cylinder part without caps: height 2 and radius 0.5 give 1, while height
  // 0.8 is clamped to 0, a sphere.
  return ShapeDef::capsule(radius, std::max(height - 2.0f * radius, 0.0f));
}

ColliderId CharacterController::create(PhysicsService& physics) {
  CharacterDef def{.radius = radius,
                   .height = std::max(height - 2.0f * radius, 0.0f),
                   .center = center,
                   .position = lastPushed.position,
                   .stepOffset = stepOffset,
                   .slopeLimitDeg = slopeLimit,
                   .skinWidth = skinWidth,
                   .userData = userData()};
  return physics.createCharacter(def);
}

uint8_t CharacterController::Move(glm::vec3 displacement) {
  PhysicsService* physics = this->physics();
  if (!physics || !isActiveAndEnabled()) return CollisionNone;
  // A script may have moved the object since the last step: start from where it is.
  PhysicsTransform now = worldTransform();
  if (now.position != lastPushed.position) physics->setTransform(id(), now);
  // Read after the teleport above, so that jump does not count towards the velocity.
  glm::vec3 before = physics->getTransform(id()).position;
  CharacterCollisions hits = physics->move(id(), displacement);
  glm::vec3 after = physics->getTransform(id()).position;
  object().setPosition(after);
  // Without this the next syncTransforms() would see the move as a teleport by code.
  lastPushed = worldTransform();
  float dt = world().time().deltaTime;
  // Uses the distance really covered: 0.2 m asked but 0.1 m made in 0.02 s gives 5 m/s.
  velocity_ = dt > 0.0f ? (after - before) / dt : glm::vec3(0.0f);
  flags_ =
      static_cast<uint8_t>((hits.sides ? CollisionSides : 0) | (hits.above ? CollisionAbove : 0) |
                           (hits.below ? CollisionBelow : 0));
  return flags_;
}

}  // namespace engine
