// The family car on a floor: throttle, steering that needs speed, walls, the camera, and
// the driver put beside the door when the car controls go off.

#include <gtest/gtest.h>

#include "engine/components/physics/CharacterController.h"
#include "engine/services/InputService.h"
#include "game/vehicles/CarController.h"
#include "support/ComponentsFixture.h"

namespace game::test {
namespace {

// Drives a car through scripted input axes on a flat floor and checks where it, the camera and the
// driver end up. The constructor installs the input service, makes the car a child of the controls
// object and links driver and camera to the controller. Each drive call sets both axes and steps
// frames; the axes keep their values until the next call. Because of the parent link, switching
// the controls object off takes the car out of the active hierarchy too.
class CarControllerTest : public engine::test::ComponentsTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  CarControllerTest() {
    engine::services().input = &input;
    floor();
    controls = make("CarControls", {0, 0, 0});
    car = make("Car", {0, 0.05f, 0}, controls);
    car->setTag("Player");
    auto* body = car->addComponent<engine::CharacterController>();
    body->radius = 1.0f;
    body->height = 2.2f;
    // The centre is half the height of 2.2, so the body's lower end lies at the car's origin.
    body->center = {0, 1.1f, 0};
    body->refresh();
    // Placed far from the car, so that a driver found beside the door must have been moved there.
    driver = make("Mother", {30, 0, 30});
    cam = make("CarCam", {0, 5, -10});
    carController = car->addComponent<CarController>();
    carController->driver = driver;
    carController->followCamera = cam;
  }
  // The input member is destroyed before the base fixture, so the global pointer is cleared first
  // and cannot dangle during the base's teardown.
  ~CarControllerTest() override { engine::services().input = nullptr; }

  void drive(float h, float v, float seconds) {
    input.setAxisSource(engine::AxisSource::Script, "Horizontal", h);
    input.setAxisSource(engine::AxisSource::Script, "Vertical", v);
    // The cast drops any fraction of a frame, so a run may be up to one frame shorter than asked.
    frames(static_cast<int>(seconds / kFrame), kFrame);
  }

  engine::InputService input;
  engine::Object* controls = nullptr;
  engine::Object* car = nullptr;
  engine::Object* driver = nullptr;
  engine::Object* cam = nullptr;
  CarController* carController = nullptr;
};

TEST_F(CarControllerTest, ThrottleDrivesAlongTheCarsForwardUpToTopSpeed) {
  drive(0, 1, 3);
  EXPECT_GT(car->position().z, 10.0f);
  EXPECT_NEAR(car->position().x, 0.0f, 0.05f);
  EXPECT_LE(carController->speed, carController->maxSpeed);
  // Zero axes make the car coast: four seconds must be enough to lose the speed gained above.
  drive(0, 0, 4);
  EXPECT_NEAR(carController->speed, 0.0f, 1e-3f);
}

TEST_F(CarControllerTest, SteeringNeedsSpeedAndTurnsRightForPositiveHorizontal) {
  drive(1, 0, 1);
  EXPECT_NEAR(car->eulerAngles().y, 0.0f, 1e-3f);  // standing still: no turn
  drive(1, 1, 1.5);
  EXPECT_GT(car->position().x, 0.5f);  // +x is to the right of +z
}

TEST_F(CarControllerTest, TheCameraFollowsBehindTheCar) {
  drive(0, 1, 3);
  EXPECT_LT(cam->position().z, car->position().z);
  EXPECT_GT(cam->position().y, car->position().y);
}

TEST_F(CarControllerTest, SwitchingTheCarControlsOffPutsTheDriverBesideTheDoor) {
  drive(0, 1, 1);
  drive(0, 0, 2);
  glm::vec3 at = car->position();
  controls->setActive(false);
  // The car still faces +z, so its left side is towards -x, and the driver stands 2.2 units that
  // way.
  EXPECT_NEAR(driver->position().x, at.x - 2.2f, 0.05f);
  EXPECT_NEAR(driver->position().z, at.z, 0.05f);
  EXPECT_FLOAT_EQ(driver->position().y, 0.0f);
}

}  // namespace
}  // namespace game::test
