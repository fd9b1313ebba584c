/*
 * Ties a collider component's enabled state to the lifetime of its shape in the physics service.
 * addToWorld() records the transform, creates the shape and lists the component with
 * PhysicsSystem; removeFromWorld() undoes this. Events and casts carry userData(), which
 * fromUserData() turns back into a component.
 */
#include "engine/components/physics/Collider.h"

#include <cmath>

#include "engine/components/physics/PhysicsSystem.h"
#include "engine/components/physics/Rigidbody.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

void Collider::onEnable() { addToWorld(); }

void Collider::onDisable() { removeFromWorld(); }

void Collider::refresh() {
  removeFromWorld();
  if (isActiveAndEnabled()) addToWorld();
}

Bounds Collider::bounds() const { return physics_ ? physics_->bounds(id_) : Bounds{}; }

uint64_t Collider::userData() const {
  // Generation in the high 32 bits, slot in the low: generation 3 and slot 7 give
  // 0x0000000300000007. The generation keeps a reused slot from being taken for the old collider.
  return (static_cast<uint64_t>(SlotTable::instance().generation(slotIndex())) << 32) | slotIndex();
}

Collider* Collider::fromUserData(uint64_t userData) {
  return Handle<Collider>::fromSlot(static_cast<uint32_t>(userData & 0xffffffffu),
                                    static_cast<uint32_t>(userData >> 32))
      .get();
}

PhysicsTransform Collider::worldTransform() const {
  glm::mat4 m = object().worldMatrix();
  PhysicsTransform t;
  t.position = glm::vec3(m[3]);
  // Column lengths include the parents' scale but are never negative, so a mirrored axis of -2
  // arrives as 2.
  t.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
             glm::length(glm::vec3(m[2]))};
  t.rotation = object().rotation();
  return t;
}

Rigidbody* Collider::body() const {
  Rigidbody* rb = object().get<Rigidbody>();
  return rb && !rb->removed() ? rb : nullptr;
}

ColliderId Collider::create(PhysicsService& physics) {
  ColliderDef def{.shape = shape(),
                  .isTrigger = isTrigger,
                  .userData = userData(),
                  .transform = lastPushed,
                  .center = center};
  Rigidbody* rb = body();
  // A mesh shape stays static even beside a Rigidbody, and hasBody_ stays false for it.
  if (rb && def.shape.type != ShapeType::Mesh) {
    def.body = RigidBodyDef{.mass = rb->mass,
                            .kinematic = rb->isKinematic,
                            .useGravity = rb->useGravity,
                            .velocity = rb->velocity};
    hasBody_ = true;
    dynamic_ = !rb->isKinematic;
  }
  return physics.createCollider(def);
}

void Collider::addToWorld() {
  PhysicsService* physics = physicsOf(world());
  if (!physics || id_.valid()) return;
  // Must precede create(), which reads the starting transform from lastPushed; the flags are
  // likewise cleared first because create() may set them.
  lastPushed = worldTransform();
  hasBody_ = dynamic_ = false;
  id_ = create(*physics);
  if (id_.valid()) physics_ = physics;
  if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->add(*this);
}

void Collider::removeFromWorld() {
  if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->remove(*this);
  // Destroys through the service that made the id, without looking it up again in the World.
  if (physics_) physics_->destroy(id_);
  id_ = {};
  physics_ = nullptr;
  hasBody_ = dynamic_ = false;
}

}  // namespace engine
