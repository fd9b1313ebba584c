#pragma once
// A character controller's capsule and its collide-and-slide.
//
// A move runs in three passes with capsule sweeps: up (the upward part of the move, plus
// the step offset when the character stood on ground), sideways (the horizontal part,
// sliding along what blocks it), and down (the step offset back, plus the downward part).
// The sweeps use the capsule grown by the skin width, so the real capsule stays a skin
// away from whatever it touches and the next sweep starts clear of it.

#include <btBulletCollisionCommon.h>

#include <glm/vec3.hpp>

#include "engine/services/PhysicsService.h"

namespace engine::bullet {

class CharacterMover {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

  explicit CharacterMover(const CharacterDef& def);
  CharacterMover(const CharacterMover&) = delete;
  CharacterMover& operator=(const CharacterMover&) = delete;

  /// The capsule object the world holds (for triggers, casts and bodies hitting it).
  btCollisionObject& object() { return object_; }

  /// The owner's position (the capsule centre minus the centre offset).
  glm::vec3 position() const { return centre_ - offset_; }
  /// Teleports. The last move's contacts are kept until the next move.
  void setPosition(glm::vec3 position);

  /// Moves by displacement through `world`, which must not contain other queries in
  /// flight. Updates the object's transform; the caller refreshes its broadphase entry.
  CharacterCollisions move(const btCollisionWorld& world, glm::vec3 displacement);
  const CharacterCollisions& lastCollisions() const { return last_; }

 private:
  enum class Pass { Side, Down };
  struct Sweep {
    bool hit = false;
    float fraction = 1.0f;  // of the requested motion, already backed off
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};  // world contact point
  };

  Sweep sweep(const btCollisionWorld& world, glm::vec3 delta) const;
  CharacterCollisions movePasses(const btCollisionWorld& world, glm::vec3 displacement, float lift);
  bool onEdgeOfGround(const btCollisionWorld& world, glm::vec3 contact) const;
  void rise(const btCollisionWorld& world, float up, float lift, CharacterCollisions& hits);
  void slide(const btCollisionWorld& world, glm::vec3 delta, Pass pass, CharacterCollisions& hits);
  void syncObject();

  btCapsuleShape shape_;       // the real capsule, in the world
  btCapsuleShape sweepShape_;  // grown by the skin width, for sweeps only
  btCollisionObject object_;
  glm::vec3 offset_;  // capsule centre relative to the owner's position
  float footOffset_;  // capsule centre to its lowest point
  glm::vec3 centre_;  // capsule centre, world
  float stepOffset_;
  float minWalkableY_;  // cos(slope limit): lowest normal.y of walkable ground
  CharacterCollisions last_;
  float groundY_ = 0.0f;  // height of the contact where the last down pass landed
};

}  // namespace engine::bullet
