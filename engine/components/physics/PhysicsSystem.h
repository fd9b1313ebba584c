#pragma once
// Runs one physics world (a PhysicsService) inside the frame's fixed steps:
//   1. colliders whose objects moved since the last step are moved in the physics world
//      (static and kinematic colliders follow their objects; a moved character or
//      dynamic body is teleported);
//   2. one physics step;
//   3. dynamic bodies are copied back to their objects (position, rotation, velocity);
//   4. the step's contacts go to the enabled components of both objects, in the order the
//      service reports them (trigger pairs with enter before stay, exits, then collision
//      enters), each with the other collider.
// With the time scale at 0 there is no fixed step, so no contact is delivered.
// One PhysicsSystem per World; colliders find it through their world (world.system<PhysicsSystem>())
// and live in its physics world, so two Worlds with their own services never see each
// other's colliders in contacts or casts.

#include <vector>

#include "engine/components/physics/TransformChain.h"
#include "engine/core/System.h"
#include "engine/services/PhysicsService.h"
#include "engine/services/Services.h"

namespace engine {

class Collider;
class Object;
class World;

class PhysicsSystem : public System {
 public:
  /// Adds itself to `world`, whose components find it through world.system<PhysicsSystem>().
  /// `physics` is this world's physics world (not owned): by default the services table's.
  explicit PhysicsSystem(World& world, PhysicsService* physics = services().physics);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void fixedStep(float dt) override;
  /// Moves every collider whose object moved to its object's transform now (fixedStep
  /// does it before each step; call it before a cast when objects moved since).
  void syncTransforms();

  /// Listing of colliders in the world (Collider calls these).
  void add(Collider& c);
  void remove(Collider& c);
  size_t colliderCount() const { return colliders_.size(); }
  /// This world's physics world, or nullptr when there is none.
  PhysicsService* physics() const { return physics_; }

 private:
  void copyBodiesBack();
  void deliver();
  static void send(Object& to, ContactKind kind, Collider& other);

  // What a collider's world transform was computed from at the last sync, and the result.
  struct Seen {
    TransformChain chain;
    PhysicsTransform world;
    bool character = false;  // a CharacterController: only its position is pushed
  };

  World& world_;
  PhysicsService* physics_;
  std::vector<Collider*> colliders_;
  std::vector<Seen> seen_;            // one per collider, in the same order
  std::vector<ContactEvent> events_;  // a copy: callbacks may change the physics world
};

/// The physics world of `world`: its PhysicsSystem's, else the services table's (a world
/// with no physics system, e.g. a tool), or nullptr.
PhysicsService* physicsOf(const World& world);

}  // namespace engine
