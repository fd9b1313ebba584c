#pragma once
// Runs the physics world of the services table inside the frame's fixed steps:
//   1. colliders whose objects moved since the last step are moved in the physics world
//      (static and kinematic colliders follow their objects; a moved character or
//      dynamic body is teleported);
//   2. one physics step;
//   3. dynamic bodies are copied back to their objects (position, rotation, velocity);
//   4. the step's contacts go to the enabled components of both objects, in the order the
//      service reports them (trigger pairs with enter before stay, exits, then collision
//      enters), each with the other collider.
// With the time scale at 0 there is no fixed step, so no contact is delivered.
// One PhysicsSystem per World; colliders find it through their world (world.system<PhysicsSystem>()).

#include <vector>

#include "engine/components/physics/TransformChain.h"
#include "engine/core/System.h"
#include "engine/services/PhysicsService.h"

namespace engine {

class Collider;
class Object;
class World;

class PhysicsSystem : public System {
 public:
  /// Adds itself to `world`, whose components find it through world.system<PhysicsSystem>().
  explicit PhysicsSystem(World& world);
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

 private:
  void copyBodiesBack();
  void deliver();
  static void send(Object& to, ContactKind kind, Collider& other);

  // What a collider's world transform was computed from at the last sync, and the result.
  struct Seen {
    TransformChain chain;
    PhysicsTransform world;
  };

  World& world_;
  std::vector<Collider*> colliders_;
  std::vector<Seen> seen_;            // one per collider, in the same order
  std::vector<ContactEvent> events_;  // a copy: callbacks may change the physics world
};

}  // namespace engine
