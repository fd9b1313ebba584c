#pragma once
// Rides the bicycle from the controlHub record on the same object: the reader of the
// record. The bike runs on two ray wheels (VehicleWheels: front first, then back) and is
// held upright by its own balance: each fixed step the roll about its forward axis is
// driven toward a lean into the turn, stronger the faster the bike goes, and a pitch
// beyond maxPitch (a wheelie, a dive over the front wheel) is brought back.
//
// Throttle (Vertical above 0) pushes the back wheel; Vertical below 0 or the reverse flag
// brakes while rolling forward, then backs up slowly; the rear brake holds the back
// wheel. restartBike sets the bike back on its wheels where it is, fullRestartBike where
// it started; the controller clears both once done.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class controlHub;
class VehicleWheels;

class BikeController : public engine::Component {
 public:
  /// Top speed forward and backing up, m/s.
  float maxSpeed = 11.0f;
  float reverseSpeed = 2.5f;
  /// Push of the back wheel at full throttle, newtons.
  float engineForce = 350.0f;
  /// Braking force of the back wheel, newtons (the front one gives 0.6 of it).
  float brakeForce = 400.0f;
  /// Steering at full lock, degrees, used while slow; faster, the steering keeps the
  /// sideways pull of a turn within maxTurnAccel (m/s², less with ESPMode).
  float maxSteer = 28.0f;
  /// Lean into a full turn at speed, degrees.
  float maxLean = 22.0f;
  /// How fast the balance corrects the roll, 1/s.
  float balance = 9.0f;
  /// Nose up or down beyond this, degrees, the balance brings the bike back.
  float maxPitch = 25.0f;
  float maxTurnAccel = 7.0f;
  /// Signed speed along the bike's forward, m/s (read only).
  float speed = 0.0f;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

  /// The roll of the bike about its forward axis, degrees; positive leaning toward its right.
  float roll() const;

 private:
  void drive(const controlHub& hub);
  void keepUpright(float steer);
  void restart(bool toStart);

  engine::Handle<controlHub> hub_;
  engine::Handle<VehicleWheels> wheels_;
  glm::vec3 startPosition_{0.0f};
  glm::quat startRotation_{glm::identity<glm::quat>()};
  float steer_ = 0.0f;
};

}  // namespace game
