// Raycast vehicles: a chassis body on four ray wheels settles on its springs, drives,
// steers and brakes on flat ground, and goes with its chassis.

#include <glm/geometric.hpp>

#include "engine/backends/bullet/PhysicsFixture.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

// Builds a floor, a chassis body and a vehicle with four wheels, then sets wheel inputs before
// each step and reads back the chassis pose, wheel states and forward speed. Wheels are addressed
// by the order they were added, and drive relies on that order to steer the front pair and power
// the rear pair. The chassis starts above its resting height, so the driving tests first run idle
// steps to let the springs settle.
class RaycastVehicleTest : public PhysicsTest {
 protected:
  static constexpr float kMass = 800.0f;

  RaycastVehicleTest() {
    floor();
    chassis = physics->createCollider({.shape = ShapeDef::box({0.9f, 0.3f, 2.0f}),
                                       .transform = {.position = {0, 1.0f, 0}},
                                       .body = RigidBodyDef{.mass = kMass}});
    VehicleDef def{.chassis = chassis};
    // Adds front then rear on one side, then the same on the other: wheels 0 and 2 are at z = 1.4,
    // wheels 1 and 3 at z = -1.4.
    for (float x : {-0.8f, 0.8f})
      for (float z : {1.4f, -1.4f})
        def.wheels.push_back({.connection = {x, -0.1f, z}, .radius = 0.35f});
    vehicle = physics->createVehicle(def);
  }

  void drive(int steps, float force, float brake = 0.0f, float steer = 0.0f) {
    for (int i = 0; i < steps; ++i) {
      // Odd wheels, the rear ones, get the engine force and even ones the steering angle; the
      // brake goes to all four.
      for (std::size_t w = 0; w < 4; ++w)
        physics->setWheelInput(vehicle, w, w % 2 == 1 ? force : 0.0f, brake,
                               w % 2 == 0 ? steer : 0.0f);
      physics->step(kDt);
    }
  }
  glm::vec3 position() const { return physics->getTransform(chassis).position; }
  glm::vec3 up() const { return physics->getTransform(chassis).rotation * glm::vec3(0, 1, 0); }

  ColliderId chassis;
  VehicleId vehicle;
};

TEST_F(RaycastVehicleTest, SettlesOnItsSpringsWithEveryWheelOnTheGround) {
  ASSERT_TRUE(vehicle.valid());
  drive(100, 0.0f);
  for (std::size_t w = 0; w < 4; ++w) {
    WheelState s = physics->wheelState(vehicle, w);
    EXPECT_TRUE(s.contact) << "wheel " << w;
    EXPECT_GT(s.suspensionLength, 0.0f);
    // A wheel touching the floor has its centre one radius, 0.35, above it.
    EXPECT_NEAR(s.transform.position.y, 0.35f, 0.05f) << "the wheel sits on the floor";
  }
  // Held up by the springs, not resting on its box: the box bottom is above the floor.
  EXPECT_GT(position().y - 0.3f, 0.2f);
  EXPECT_NEAR(physics->forwardSpeed(vehicle), 0.0f, 0.05f);
}

TEST_F(RaycastVehicleTest, DrivesForwardAndStaysUprightOnFlatGround) {
  drive(50, 0.0f);
  drive(150, 2000.0f);
  EXPECT_GT(position().z, 5.0f);
  EXPECT_NEAR(position().x, 0.0f, 0.2f) << "no drift without steering";
  EXPECT_GT(physics->forwardSpeed(vehicle), 3.0f);
  // The dot product is the cosine of the tilt, so 0.99 allows about 8 degrees.
  EXPECT_GT(glm::dot(up(), glm::vec3(0, 1, 0)), 0.99f);
  EXPECT_NE(physics->wheelState(vehicle, 1).rotationDeg, 0.0f) << "the wheels spin";
}

TEST_F(RaycastVehicleTest, SteeringTurnsTowardPlusXAndBrakingStops) {
  drive(50, 0.0f);
  drive(100, 2000.0f, 0.0f, 20.0f);
  EXPECT_GT(position().x, 0.5f) << "positive steering heads toward +x";
  EXPECT_NEAR(physics->wheelState(vehicle, 0).steeringDeg, 20.0f, 0.01f);
  drive(150, 0.0f, 6000.0f);
  EXPECT_NEAR(physics->forwardSpeed(vehicle), 0.0f, 0.1f);
}

TEST_F(RaycastVehicleTest, GoesWithItsChassisAndNeedsADynamicOne) {
  LogCapture log;
  VehicleId second = physics->createVehicle({.chassis = chassis});
  EXPECT_FALSE(second.valid());
  ColliderId still = box({5, 1, 0}, {0.5f, 0.5f, 0.5f});
  EXPECT_FALSE(physics->createVehicle({.chassis = still}).valid());
  // Only the static box may log this message; the chassis that already carries a vehicle is
  // refused without it.
  EXPECT_EQ(log.count("needs a dynamic rigid body"), 1);

  physics->destroy(chassis);
  // Destroying the chassis also ends the vehicle, and the old id then reads as a wheel without
  // contact.
  EXPECT_FALSE(physics->exists(vehicle));
  physics->setWheelInput(vehicle, 0, 100.0f, 0.0f, 0.0f);  // harmless
  physics->step(kDt);
  EXPECT_FALSE(physics->wheelState(vehicle, 0).contact);
}

TEST_F(RaycastVehicleTest, ADisabledChassisLeavesItsWheelsIdle) {
  drive(50, 0.0f);
  physics->setEnabled(chassis, false);
  drive(20, 2000.0f);
  physics->setEnabled(chassis, true);
  // The 20 powered steps must not have moved the chassis or stored up a push that is released on
  // enabling.
  EXPECT_NEAR(position().z, 0.0f, 0.05f);
  drive(100, 2000.0f);
  EXPECT_GT(position().z, 1.0f);
}

}  // namespace
}  // namespace engine::test
