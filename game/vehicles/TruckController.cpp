/*
 * Each fixed step turns the hub's inputs into drive force, brake force and steering angle per
 * wheel and hands them to VehicleWheels. A pending restart replaces the whole step. speed is read
 * back from the wheels, while steer_ is eased here from step to step.
 */
#include "game/vehicles/TruckController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/vehicles/UprightPose.h"
#include "game/vehicles/VehicleWheels.h"
#include "game/vehicles/controlHub.h"

namespace game {
namespace {
// Forward speed above which a request to back up brakes instead of pushing.
constexpr float kStopped = 0.6f;
}  // namespace

void TruckController::awake() {
  hub_ = object().get<controlHub>();
  wheels_ = object().get<VehicleWheels>();
  if (!hub_ || !wheels_)
    engine::log("TruckController " + object().path() + ": needs a controlHub and VehicleWheels");
}

void TruckController::start() {
  startPosition_ = object().position();
  startRotation_ = headingOf(object().rotation());
}

void TruckController::fixedUpdate() {
  controlHub* hub = hub_.get();
  VehicleWheels* wheels = wheels_.get();
  if (!hub || !wheels) return;
  if (const auto toStart = hub->takeRestart()) return restart(*toStart);
  speed = wheels->speed();
  const float throttle = std::clamp(hub->Vertical, -1.0f, 1.0f);
  const bool backing = hub->reverse || throttle < 0.0f;
  float push = 0.0f, front = 0.0f, back = hub->rearBrakeOn ? brakeForce : 0.0f;
  if (backing && speed > kStopped) {
    front = back = brakeForce;
  } else if (backing) {
    // Releases the rear brake even when rearBrakeOn is set, so it does not work against the
    // reverse push.
    back = 0.0f;
    // Throttle -0.5 pushes with a quarter of engineForce; the reverse switch alone gives half.
    if (speed > -reverseSpeed) push = -engineForce * 0.5f * (throttle < 0.0f ? -throttle : 1.0f);
  } else if (throttle > 0.0f && speed < maxSpeed) {
    push = engineForce * throttle;
  } else if (throttle == 0.0f) {
    // Coasting drags with 4% of brakeForce, unless the rear brake already asks for more.
    back = std::max(back, brakeForce * 0.04f);
  }
  const float grip = maxTurnAccel * (hub->ESPMode ? 0.7f : 1.0f);
  const float lock = steeringLock(maxSteer, speed, wheels->wheelbase(), grip);
  // In a 0.02 s step the steering moves by at most 1.8, so it swings over instead of jumping.
  steer_ = approach(steer_, std::clamp(hub->Horizontal, -1.0f, 1.0f) * lock,
                    90.0f * world().time().fixedDeltaTime);
  const std::size_t n = wheels->wheels.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The order of the wheels matters: entries 0 and 1 steer, and the later ones drive, each with
    // half the push.
    const bool isFront = i < 2;
    wheels->setInput(i, isFront ? 0.0f : push / 2.0f, isFront ? front : back,
                     isFront ? steer_ : 0.0f);
  }
}

void TruckController::restart(bool toStart) {
  steer_ = 0.0f;
  speed = 0.0f;
  // Dereferenced without a test because fixedUpdate() has already checked the handle.
  VehicleWheels& wheels = *wheels_;
  for (std::size_t i = 0; i < wheels.wheels.size(); ++i) wheels.setInput(i, 0.0f, 0.0f, 0.0f);
  // Restarting in place lifts the truck 0.8 m and keeps only its heading, which sets a tipped
  // truck upright.
  if (toStart) wheels.placeAt(startPosition_, startRotation_);
  else wheels.placeAt(object().position() + glm::vec3(0, 0.8f, 0), headingOf(object().rotation()));
}

}  // namespace game
