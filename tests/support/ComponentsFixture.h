#pragma once
// A World with the real physics (Bullet), navigation (Recast/Detour) and animation
// systems installed, and builders for the objects the tests place. One fixed step per
// frame: frames run at the fixed step of 0.02 s unless a test asks otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/recast/RecastNavigationService.h"
#include "engine/components/animation/AnimationControllerCache.h"
#include "engine/components/animation/AnimationSystem.h"
#include "engine/components/navigation/NavigationSystem.h"
#include "engine/components/physics/BoxCollider.h"
#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/PhysicsSystem.h"
#include "engine/components/physics/Rigidbody.h"
#include "engine/components/physics/SphereCollider.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"

namespace engine::test {

class ComponentsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  ComponentsTest() {
    services().physics = physics.get();
    services().navigation = navigation.get();
    AnimationControllerCache::setAssetsDir(std::string(FD_SOURCE_DIR) + "/assets");
    world = std::make_unique<World>(standardWorldContext());
    physicsSystem = std::make_unique<PhysicsSystem>(*world);
    navigationSystem = std::make_unique<NavigationSystem>(*world);
    animationSystem = std::make_unique<AnimationSystem>(*world);
  }
  ~ComponentsTest() override {
    animationSystem.reset();
    navigationSystem.reset();
    physicsSystem.reset();
    world.reset();
    services().physics = nullptr;
    services().navigation = nullptr;
  }

  /// Runs `n` frames of `dt` game seconds.
  void frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) world->frame(dt);
  }

  Object* make(const std::string& name, glm::vec3 position, Object* parent = nullptr) {
    Object* o = world->create(name, parent);
    o->local().position = position;
    return o;
  }
  /// A static box of full size `size`.
  Object* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
    Object* o = make(name, position);
    auto* b = o->addComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    b->refresh();
    return o;
  }
  /// A floor 100 m square whose top is at y = 0.
  Object* floor() { return box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
  /// A box with a rigid body (kinematic or dynamic, no gravity unless asked).
  Object* body(const std::string& name, glm::vec3 position, glm::vec3 size, bool kinematic,
               bool gravity = false, bool trigger = false) {
    Object* o = make(name, position);
    auto* rb = o->addComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    auto* b = o->addComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    b->refresh();
    return o;
  }
  /// A character 1.8 m tall, radius 0.4, its object's position at its feet.
  CharacterController* character(const std::string& name, glm::vec3 feet) {
    Object* o = make(name, feet);
    auto* c = o->addComponent<CharacterController>();
    c->radius = 0.4f;
    c->height = 1.8f;
    c->center = {0, 0.9f, 0};
    c->refresh();
    return c;
  }

  std::unique_ptr<PhysicsService> physics = makeBulletPhysics();
  std::unique_ptr<NavigationService> navigation = makeRecastNavigation();
  std::unique_ptr<World> world;
  std::unique_ptr<PhysicsSystem> physicsSystem;
  std::unique_ptr<NavigationSystem> navigationSystem;
  std::unique_ptr<AnimationSystem> animationSystem;
};

}  // namespace engine::test
