#pragma once
// The base of every collider component: a shape in the physics world that follows its
// object's transform. It is in the world while the component is enabled and its object
// is active in the hierarchy; disabling, deactivating or destroying it takes it out at
// once and sends no exit contact (enabled again inside a trigger, it enters again).
//
// With a Rigidbody on the same object the collider is a rigid body; without one it is
// static (level geometry that moves only when its object is moved by code).

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/services/PhysicsService.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  /// A volume: reports trigger contacts, blocks nothing, not seen by casts.
  bool isTrigger = false;
  /// Centre of the shape in the object's local frame, metres (scaled with the object).
  glm::vec3 center{0.0f};

  void onEnable() override;
  void onDisable() override;

  /// The collider in the physics service; none while disabled or without a service.
  ColliderId id() const { return id_; }
  /// The physics world the collider lives in while id() is valid (its World's), else null.
  PhysicsService* physics() const { return physics_; }
  /// World bounds of the shape (zero box while not in the world).
  Bounds bounds() const;
  /// Rebuilds the collider after a change of its fields (shape, trigger flag, body).
  void refresh();
  /// True while it is a rigid body (dynamic or kinematic) in the physics world.
  bool hasBody() const { return hasBody_; }
  /// True while it is a dynamic (not kinematic) rigid body.
  bool isDynamic() const { return dynamic_; }

  /// The id that travels in contact events and cast hits (slot index and generation).
  uint64_t userData() const;
  /// The collider component named by a userData value, or nullptr when it is gone.
  static Collider* fromUserData(uint64_t userData);

  /// The object's world transform as the physics world takes it (lossy scale).
  PhysicsTransform worldTransform() const;

  // --- PhysicsSystem internals --------------------------------------------------
  int systemIndex = -1;         // place in the PhysicsSystem's list, -1 when not listed
  PhysicsTransform lastPushed;  // the transform the physics world has

 protected:
  /// The shape in the object's local frame, before scale.
  virtual ShapeDef shape() const = 0;
  /// Creates the collider in the service; characters override this.
  virtual ColliderId create(PhysicsService& physics);
  /// The rigid body on the same object, or nullptr.
  Rigidbody* body() const;

 private:
  void addToWorld();
  void removeFromWorld();

  ColliderId id_;
  PhysicsService* physics_ = nullptr;  // where id_ lives; null exactly when id_ is not valid
  bool hasBody_ = false;
  bool dynamic_ = false;
};

}  // namespace engine
