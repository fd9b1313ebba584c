#pragma once
// Drives the truck from the controlHub record on the same object, on four ray wheels
// (VehicleWheels: front left, front right, back left, back right). Throttle drives the
// back wheels; Vertical below 0 or the reverse flag brakes while rolling forward, then
// backs up; the rear brake holds the back wheels. restartBike sets the truck back on its
// wheels where it is, fullRestartBike where it started.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class controlHub;
class VehicleWheels;

class TruckController : public engine::Component {
 public:
  /// m/s.
  float maxSpeed = 15.0f;
  float reverseSpeed = 4.0f;
  /// Engine force at full throttle, newtons, shared by the driven wheels.
  float engineForce = 6000.0f;
  /// Braking force of each wheel, newtons.
  float brakeForce = 5000.0f;
  /// Steering at full lock, degrees, used while slow; faster, the steering keeps the
  /// sideways pull of a turn within maxTurnAccel (m/s², less with ESPMode).
  float maxSteer = 32.0f;
  float maxTurnAccel = 5.0f;
  /// Signed speed along the truck's forward, m/s (read only).
  float speed = 0.0f;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  void restart(bool toStart);

  engine::Handle<controlHub> hub_;
  engine::Handle<VehicleWheels> wheels_;
  glm::vec3 startPosition_{0.0f};
  glm::quat startRotation_{glm::identity<glm::quat>()};
  float steer_ = 0.0f;
};

}  // namespace game
