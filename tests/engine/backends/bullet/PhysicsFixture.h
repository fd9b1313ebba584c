/*
 * Holds a physics world for each test and builds colliders in it from a position and half extents.
 * A test places shapes, changes them by id, steps by kDt, then reads poses or the events of that
 * step, which kinds turns into words.
 */
#pragma once
// A fresh Bullet world per test, with builders for the shapes the tests place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/bullet/BulletPhysics.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  std::unique_ptr<PhysicsService> physics = makeBulletPhysics();

  // No body is set, so the box is static, whether solid or a trigger.
  ColliderId box(glm::vec3 position, glm::vec3 halfExtents, uint64_t userData = 0,
                 bool trigger = false) {
    return physics->createCollider({.shape = ShapeDef::box(halfExtents),
                                    .isTrigger = trigger,
                                    .userData = userData,
                                    .transform = {.position = position}});
  }
  ColliderId trigger(glm::vec3 position, glm::vec3 halfExtents, uint64_t userData = 0) {
    return box(position, halfExtents, userData, true);
  }
  // A kinematic box stays where it is put but still counts as a body, so static triggers report
  // it.
  ColliderId kinematicBox(glm::vec3 position, glm::vec3 halfExtents, uint64_t userData = 0) {
    return physics->createCollider({.shape = ShapeDef::box(halfExtents),
                                    .userData = userData,
                                    .transform = {.position = position},
                                    .body = RigidBodyDef{.kinematic = true}});
  }
  /// A floor whose top face is at y = 0.
  ColliderId floor() { return box({0, -0.5f, 0}, {50, 0.5f, 50}, 999); }

  // Replaces the whole transform, so a rotation or scale set earlier goes back to its default.
  void moveTo(ColliderId id, glm::vec3 position) {
    physics->setTransform(id, {.position = position});
  }

  /// The event kinds of the last step, spelled out, for readable expectations.
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const ContactEvent& e : physics->events()) out.push_back(name(e.kind));
    return out;
  }
  static std::string name(ContactKind k) {
    switch (k) {
      case ContactKind::TriggerEnter:
        return "enter";
      case ContactKind::TriggerStay:
        return "stay";
      case ContactKind::TriggerExit:
        return "exit";
      case ContactKind::CollisionEnter:
        return "collision";
    }
    // Reached only for a value outside the enum, since each listed kind returns above.
    return "?";
  }
};

}  // namespace engine::test
