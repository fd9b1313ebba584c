// Rigid bodies: gravity, velocity, the kinematic switch and the owner's transform.

#include <glm/gtc/quaternion.hpp>

#include "engine/backends/bullet/PhysicsFixture.h"

namespace engine::test {
namespace {

// Makes single bodies through the PhysicsService interface, advances the world by a counted number
// of fixed steps and reads pose and velocity back. The ball builder gives a sphere of radius 0.5,
// and run steps by kDt, so 50 steps are one second. Gravity set in one test does not reach the
// next, because physics belongs to the fixture object.
class BodyTest : public PhysicsTest {
 protected:
  // Even a default RigidBodyDef makes the sphere a dynamic body that falls; a collider made
  // without one stays static.
  ColliderId ball(glm::vec3 position, RigidBodyDef body = {}) {
    return physics->createCollider(
        {.shape = ShapeDef::sphere(0.5f), .transform = {.position = position}, .body = body});
  }
  void run(int steps) {
    for (int i = 0; i < steps; ++i) physics->step(kDt);
  }
};

TEST_F(BodyTest, FallsUnderTheWorldsGravityUnlessTurnedOff) {
  physics->setGravity({0, -10, 0});
  ColliderId falling = ball({0, 100, 0});
  ColliderId floating = ball({5, 100, 0}, {.useGravity = false});
  run(50);  // one second
  EXPECT_NEAR(physics->velocity(falling).y, -10.0f, 0.05f);
  // Half of 10 * 1² is 5 m. Stepwise integration that updates velocity first gives 5.1 m, which
  // the tolerance of 0.15 allows.
  EXPECT_NEAR(physics->getTransform(falling).position.y, 100 - 5.0f, 0.15f);
  EXPECT_EQ(physics->getTransform(floating).position, glm::vec3(5, 100, 0));
}

TEST_F(BodyTest, VelocityMovesADynamicBodyButNotAKinematicOne) {
  ColliderId b = ball({0, 0, 0}, {.useGravity = false});
  physics->setVelocity(b, {2, 0, 0});
  run(50);
  EXPECT_NEAR(physics->getTransform(b).position.x, 2.0f, 1e-3f);
  // The ball has moved 2 m/s * 1 s = 2 m. The velocity set next must be ignored, so x stays at 2
  // instead of reaching 4.
  physics->setKinematic(b, true);
  physics->setVelocity(b, {2, 0, 0});
  run(50);
  EXPECT_NEAR(physics->getTransform(b).position.x, 2.0f, 1e-3f);
  EXPECT_EQ(physics->velocity(b), glm::vec3(0.0f));
}

TEST_F(BodyTest, KinematicBodyHoldsItsPlaceUntilMadeDynamic) {
  ColliderId b = ball({0, 10, 0}, {.kinematic = true});
  run(25);
  EXPECT_EQ(physics->getTransform(b).position, glm::vec3(0, 10, 0));
  physics->setKinematic(b, false);
  run(25);
  EXPECT_LT(physics->getTransform(b).position.y, 9.0f);
}

TEST_F(BodyTest, ReturnsTheOwnersTransformThroughACentreOffsetAndRotation) {
  // The shape sits 1 m along the owner's local x, scaled by 2; the owner is turned 90
  // degrees about y, so the shape is 2 m along world -z from the owner.
  glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  PhysicsTransform owner{.position = {3, 0, 0}, .rotation = turn, .scale = {2, 2, 2}};
  ColliderId b = physics->createCollider({.shape = ShapeDef::box({0.25f, 0.25f, 0.25f}),
                                          .transform = owner,
                                          .center = {1, 0, 0},
                                          .body = RigidBodyDef{.useGravity = false}});
  Bounds box = physics->bounds(b);
  EXPECT_NEAR(box.center().x, 3.0f, 1e-4f);
  EXPECT_NEAR(box.center().z, -2.0f, 1e-4f);
  // The half extent 0.25 is doubled by the scale, and a quarter turn leaves a cube's bounds
  // unchanged.
  EXPECT_NEAR(box.extents().x, 0.5f, 1e-4f);
  run(10);
  PhysicsTransform back = physics->getTransform(b);
  EXPECT_NEAR(back.position.x, 3.0f, 1e-4f);
  EXPECT_NEAR(back.position.z, 0.0f, 1e-4f);
  // The dot product of equal unit quaternions is 1; the negated quaternion, though the same
  // rotation, would give -1.
  EXPECT_NEAR(glm::dot(back.rotation, turn), 1.0f, 1e-5f);
  EXPECT_EQ(back.scale, owner.scale);
}

TEST_F(BodyTest, DynamicBodyPushedOffAKinematicPlatformKeepsFalling) {
  floor();
  ColliderId platform = kinematicBox({0, 2, 0}, {1, 0.1f, 1});
  // The platform's top is at 2 + 0.1, so the ball rests at 2.1 + 0.5 = 2.6, just below its start.
  ColliderId b = ball({0, 2.7f, 0});
  run(25);
  EXPECT_NEAR(physics->getTransform(b).position.y, 2.6f, 0.02f);  // resting on it
  physics->setEnabled(platform, false);
  run(50);
  EXPECT_NEAR(physics->getTransform(b).position.y, 0.5f, 0.02f);  // on the floor
}

TEST_F(BodyTest, CallsOnAGoneIdAreHarmless) {
  ColliderId b = ball({0, 0, 0});
  physics->destroy(b);
  physics->destroy(b);
  // These writes must not bring the collider back: the position read below is the origin, not (1,
  // 1, 1).
  physics->setTransform(b, {.position = {1, 1, 1}});
  physics->setVelocity(b, {1, 0, 0});
  physics->setKinematic(b, true);
  EXPECT_FALSE(physics->isEnabled(b));
  EXPECT_EQ(physics->userData(b), 0u);
  EXPECT_EQ(physics->getTransform(b).position, glm::vec3(0.0f));
  EXPECT_EQ(physics->move(b, {1, 0, 0}).below, false);
  run(1);
}

}  // namespace
}  // namespace engine::test
