#pragma once
// A character controller: an upright capsule that moves only through Move(), with
// collide-and-slide, a step offset and a slope limit. It is a collider too: it takes part
// in trigger contacts and is what casts hit (pass it as `ignore` to cast from inside it).
//
// Units are metres and degrees. `height` is the TOTAL height, cap to cap, and `center`
// places the capsule's middle relative to the object's position (for a figure whose
// pivot is at its feet, center.y = height / 2). The object's scale does not change it.
// Moving the object by its transform teleports the character at the next fixed step.

#include <cstdint>

#include "engine/components/physics/Collider.h"

namespace engine {

/// What a move touched, as bits.
enum CollisionFlags : uint8_t {
  CollisionNone = 0,
  CollisionSides = 1,  ///< a wall or a slope steeper than the slope limit
  CollisionAbove = 2,  ///< a ceiling
  CollisionBelow = 4,  ///< walkable ground
};

class CharacterController : public Collider {
 public:
  /// Capsule radius, metres, > 0.
  float radius = 0.5f;
  /// Total capsule height including both caps, metres (at least 2 * radius).
  float height = 2.0f;
  /// The highest step it climbs without jumping, metres, >= 0; it climbs only when its
  /// previous move touched ground.
  float stepOffset = 0.3f;
  /// The steepest slope it walks up, degrees, 0..90.
  float slopeLimit = 45.0f;
  /// The gap kept to what it touches, metres, small and > 0.
  float skinWidth = 0.02f;

  /// Moves by `displacement` metres (gravity is the caller's), writes the new position
  /// to the object and returns what the move touched (CollisionFlags bits). A disabled
  /// controller does not move and returns CollisionNone.
  uint8_t Move(glm::vec3 displacement);
  /// True when the last move touched ground below.
  bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
  /// The flags of the last move.
  uint8_t collisionFlags() const { return flags_; }
  /// The velocity of the last move, m/s (displacement actually made over frame time).
  glm::vec3 velocity() const { return velocity_; }

 protected:
  ShapeDef shape() const override;
  ColliderId create(PhysicsService& physics) override;

 private:
  uint8_t flags_ = CollisionNone;
  glm::vec3 velocity_{0.0f};
};

}  // namespace engine
