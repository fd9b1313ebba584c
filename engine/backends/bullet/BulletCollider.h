#pragma once
// What the Bullet backend keeps per collider. Owned by BulletPhysicsService's slot table;
// Bullet objects point back to their slot through their user index.

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/backends/bullet/CharacterMover.h"
#include "engine/services/PhysicsService.h"

namespace engine::bullet {

struct BulletCollider {
  enum class Kind : uint8_t { Static, Body, Character };

  Kind kind = Kind::Static;
  bool trigger = false;
  bool enabled = false;
  bool inWorld = false;    // enabled and added to the Bullet world
  bool kinematic = false;  // Body only
  bool useGravity = true;  // Body only
  float mass = 0.0f;       // Body only, the dynamic mass
  uint64_t userData = 0;
  PhysicsTransform transform;  // the owner's, as last set (static colliders read it back)
  glm::vec3 center{0.0f};
  ShapeDef shape;  // kept to rebuild the Bullet shape when the scale changes

  std::unique_ptr<btTriangleIndexVertexArray> meshData;  // Mesh only; views shape's arrays
  std::unique_ptr<btCollisionShape> btShape;             // null for characters
  std::unique_ptr<btCollisionObject> object;             // a btRigidBody for Kind::Body
  std::unique_ptr<CharacterMover> character;             // Kind::Character only

  btCollisionObject* bulletObject() const {
    return character ? &character->object() : object.get();
  }
  btRigidBody* body() const {
    return kind == Kind::Body ? btRigidBody::upcast(object.get()) : nullptr;
  }
  bool dynamic() const { return kind == Kind::Body && !kinematic; }
  /// A rigid body or a character: what makes a trigger pair report.
  bool moving() const { return kind != Kind::Static; }
};

}  // namespace engine::bullet
