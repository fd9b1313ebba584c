/*
 * Wraps one Bullet world behind ids, so callers never hold a Bullet pointer. An id pairs a slot
 * number counted from one with a generation, and the private find overloads turn it into an object
 * owned by one of two tables, colliders or vehicles. A vehicle names its chassis by collider id,
 * which ties an entry in one table to an entry in the other and is looked up again at each vehicle
 * sync. Contacts are read as a list through events(), not delivered by callbacks.
 */
#pragma once
// PhysicsService on a Bullet discrete dynamics world.
//
// Contacts: the narrow phase runs only for pairs that need a response (no trigger, at
// least one dynamic body); those give collision enters from their manifolds. Trigger
// pairs come from the broadphase pair cache after the step and are confirmed by a fresh
// contact query each step, so that an exit is never late.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/backends/bullet/BulletCollider.h"
#include "engine/backends/bullet/BulletVehicle.h"
#include "engine/backends/bullet/ContactTracker.h"
#include "engine/services/PhysicsService.h"

namespace engine::bullet {

class BulletPhysicsService final : public PhysicsService {
 public:
  BulletPhysicsService();
  ~BulletPhysicsService() override;

  void setGravity(glm::vec3 gravity) override;
  glm::vec3 gravity() const override;

  ColliderId createCollider(const ColliderDef& def) override;
  ColliderId createCharacter(const CharacterDef& def) override;
  void destroy(ColliderId id) override;
  bool exists(ColliderId id) const override;
  void setEnabled(ColliderId id, bool enabled) override;
  bool isEnabled(ColliderId id) const override;
  uint64_t userData(ColliderId id) const override;

  void setTransform(ColliderId id, const PhysicsTransform& transform) override;
  PhysicsTransform getTransform(ColliderId id) const override;
  Bounds bounds(ColliderId id) const override;

  void setVelocity(ColliderId id, glm::vec3 velocity) override;
  glm::vec3 velocity(ColliderId id) const override;
  void setKinematic(ColliderId id, bool kinematic) override;
  void setAngularVelocity(ColliderId id, glm::vec3 velocity) override;
  glm::vec3 angularVelocity(ColliderId id) const override;
  void resetBody(ColliderId id, const PhysicsTransform& transform) override;

  void step(float dt) override;
  // Returns a reference to the service's own vector: copy what has to outlive later changes to it.
  const std::vector<ContactEvent>& events() const override { return events_; }

  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    ColliderId ignore) const override;
  std::optional<RaycastHit> linecast(glm::vec3 from, glm::vec3 to,
                                     ColliderId ignore) const override;

  CharacterCollisions move(ColliderId id, glm::vec3 displacement) override;
  CharacterCollisions lastCollisions(ColliderId id) const override;
  bool isGrounded(ColliderId id) const override;

  VehicleId createVehicle(const VehicleDef& def) override;
  void destroyVehicle(VehicleId id) override;
  bool exists(VehicleId id) const override;
  // Inputs persist: a wheel keeps its last engine force, brake and steering until the next call
  // for it.
  void setWheelInput(VehicleId id, std::size_t wheel, float engineForce, float brake,
                     float steeringDeg) override;
  WheelState wheelState(VehicleId id, std::size_t wheel) const override;
  float forwardSpeed(VehicleId id) const override;

 private:
  // The generation outlives the vehicle. It goes up on destruction, so ids given out for an
  // earlier vehicle in the same slot stop matching.
  struct VehicleSlot {
    uint32_t generation = 1;
    std::unique_ptr<BulletVehicle> vehicle;  // null while free
  };
  BulletVehicle* find(VehicleId id) const;
  // Adds or removes each vehicle's world action to follow its chassis, and turns brake forces into
  // impulses for dt.
  void syncVehicles(float dt);
  void destroyVehiclesOf(ColliderId chassis);

  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<BulletCollider> collider;  // null while free
  };

  BulletCollider* find(ColliderId id) const;
  ColliderId allocate(std::unique_ptr<BulletCollider> collider);
  // Slot 0 at generation 1 becomes id {1, 1}. There is no bounds check: the slot must exist.
  ColliderId idOf(uint32_t slot) const { return {slot + 1, slots_[slot].generation}; }

  bool buildShape(BulletCollider& c);
  void buildObject(BulletCollider& c, const RigidBodyDef* body);
  void applyBodyFlags(BulletCollider& c);
  btTransform shapeTransform(const BulletCollider& c) const;
  void addToWorld(BulletCollider& c);
  void removeFromWorld(BulletCollider& c, uint32_t slot);
  void rebuildShape(BulletCollider& c);

  void gatherCollisions();
  void gatherTriggers();
  void emitEvents();
  void pushEvent(ContactKind kind, uint64_t pairKey);

  // Declaration order matters. Members are destroyed in reverse, so the world goes before the
  // solver, broadphase, dispatcher and configuration it uses.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Slot> slots_;
  // Slots are reused but never erased, because an id's index must keep pointing at the same slot.
  std::vector<VehicleSlot> vehicles_;
  std::vector<uint32_t> freeSlots_;
  ContactTracker triggers_;
  ContactTracker collisions_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine::bullet
