// The bike of the Bike template in its yard: the controller reads the controlHub record,
// rides on its two ray wheels and keeps itself upright, leaning into turns.

#include <glm/geometric.hpp>

#include "game/vehicles/BikeController.h"
#include "game/vehicles/VehicleWheels.h"
#include "game/vehicles/VehicleYardFixture.h"
#include "game/vehicles/controlHub.h"

namespace game::test {
namespace {

// Drives the yard bike by writing to its record and judges the result after stepping frames. SetUp
// takes the record and the controller from the loaded bike; the tests then set throttle, steering,
// reverse or a restart request, and the steps carry these to the wheels. Outcomes are read back
// from the object's position and forward vector, the controller's roll and speed, and the wheels'
// contact count. Values written to the record stay in force across steps, so a test changes or
// clears them before its next phase.
class BikeControllerTest : public VehicleYardFixture {
 protected:
  void SetUp() override {
    bike = load("VehicleYard");
    ASSERT_TRUE(bike);
    hub = bike->get<controlHub>();
    ctl = bike->get<BikeController>();
  }
  /// Runs `n` steps and gives the largest roll seen, degrees.
  float ride(int n) {
    float most = 0.0f;
    for (int i = 0; i < n; ++i) {
      frames(1);
      most = std::max(most, std::abs(ctl->roll()));
    }
    return most;
  }
  engine::Object* bike = nullptr;
  controlHub* hub = nullptr;
  BikeController* ctl = nullptr;
};

TEST_F(BikeControllerTest, StandsOnBothWheelsUntilTheRecordSaysGo) {
  EXPECT_EQ(bike->get<VehicleWheels>()->contacts(), 2);
  EXPECT_LT(ride(100), 1.0f);
  EXPECT_NEAR(bike->position().z, 0.0f, 0.05f);
  EXPECT_NEAR(bike->position().y, 0.0f, 0.05f) << "the wheels sit where the model has them";
}

TEST_F(BikeControllerTest, ThrottleRidesStraightAndUprightToTopSpeed) {
  hub->Accelerate(1);
  EXPECT_LT(ride(150), 1.0f);
  EXPECT_GT(bike->position().z, 12.0f);
  EXPECT_NEAR(bike->position().x, 0.0f, 0.1f);
  EXPECT_NEAR(ctl->speed, ctl->maxSpeed, 0.5f);
  hub->Accelerate(0);
  hub->reverseButtonClicked();
  // With the nose down forward().y is negative, so its negation is the sine of the dive angle.
  // That is why the limit below is sin(maxPitch) and not the angle itself.
  float dive = 0.0f;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    dive = std::max(dive, -bike->forward().y);
  }
  EXPECT_LT(dive, std::sin(glm::radians(ctl->maxPitch))) << "a hard stop does not tip it over";
  EXPECT_LT(ctl->speed, 0.0f) << "braked to a stop, then backing up";
  EXPECT_GE(ctl->speed, -ctl->reverseSpeed - 0.3f) << "no faster than the reverse speed";
}

TEST_F(BikeControllerTest, SteeringTurnsAndLeansIntoTheTurnWithoutFalling) {
  struct Case {
    float steer;
    float side;  // the sign of x and of the roll
  };
  for (Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
    // Both cases share one bike, and the first leaves it at x above 1. The second needs x below
    // -1, so it depends on this restart and the five steps after it.
    hub->fullRestartBike = true;
    frames(5);
    hub->Accelerate(1);
    ride(75);
    hub->RightLeftMove(c.steer);
    float leanSeen = 0.0f;
    for (int i = 0; i < 50; ++i) {
      frames(1);
      // Multiplying by side makes a lean into the turn positive in both cases: a roll of -8 with
      // side -1 counts as 8, while a lean the wrong way is ignored.
      leanSeen = c.side * ctl->roll() > leanSeen ? c.side * ctl->roll() : leanSeen;
    }
    EXPECT_GT(c.side * bike->position().x, 1.0f) << "steer " << c.steer;
    EXPECT_GT(leanSeen, 5.0f) << "leans into the turn";
    EXPECT_LT(leanSeen, ctl->maxLean + 5.0f);
    EXPECT_EQ(bike->get<VehicleWheels>()->contacts(), 2) << "still on its wheels";
    hub->RightLeftMove(0);
    hub->Accelerate(0);
  }
}

TEST_F(BikeControllerTest, RestartSetsAFallenBikeBackOnItsWheels) {
  // A rotation of 80 degrees about z is a roll for a bike facing +z. The 30 steps let it drop
  // before the restart is asked for.
  bike->setRotation(glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1)));
  frames(30);
  hub->restartBike = true;
  frames(40);
  EXPECT_FALSE(hub->restartBike) << "the controller clears the request";
  EXPECT_LT(std::abs(ctl->roll()), 2.0f);
  EXPECT_EQ(bike->get<VehicleWheels>()->contacts(), 2);
}

}  // namespace
}  // namespace game::test
