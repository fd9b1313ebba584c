#include "game/vehicles/BikeController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/vehicles/UprightPose.h"
#include "game/vehicles/VehicleWheels.h"
#include "game/vehicles/controlHub.h"

namespace game {
namespace {
constexpr std::size_t kFront = 0, kBack = 1;
// Below this forward speed a brake request turns into backing up, m/s.
constexpr float kStopped = 0.6f;
}  // namespace

void BikeController::awake() {
  hub_ = object().get<controlHub>();
  wheels_ = object().get<VehicleWheels>();
  if (!hub_ || !wheels_)
    engine::log("BikeController " + object().path() + ": needs a controlHub and VehicleWheels");
}

void BikeController::start() {
  startPosition_ = object().position();
  startRotation_ = headingOf(object().rotation());
}

float BikeController::roll() const { return rollOf(object().rotation()); }

void BikeController::fixedUpdate() {
  controlHub* hub = hub_.get();
  VehicleWheels* wheels = wheels_.get();
  if (!hub || !wheels) return;
  if (const auto toStart = hub->takeRestart()) return restart(*toStart);
  speed = wheels->speed();
  drive(*hub);
  keepUpright(steer_);
}

void BikeController::drive(const controlHub& hub) {
  VehicleWheels& wheels = *wheels_;
  const float throttle = std::clamp(hub.Vertical, -1.0f, 1.0f);
  const bool backing = hub.reverse || throttle < 0.0f;
  float push = 0.0f, front = 0.0f, back = hub.rearBrakeOn ? brakeForce : 0.0f;
  if (backing && speed > kStopped) {
    // The front brake does less, so that a hard stop does not tip the bike over it.
    front = brakeForce * 0.6f;
    back = brakeForce;
  } else if (backing) {
    const float amount = throttle < 0.0f ? -throttle : 1.0f;
    back = 0.0f;
    if (speed > -reverseSpeed) push = -engineForce * 0.6f * amount;
  } else if (throttle > 0.0f && speed < maxSpeed) {
    push = engineForce * throttle;
  } else if (throttle == 0.0f) {
    back = std::max(back, brakeForce * 0.05f);  // rolling resistance: a let-go bike slows
  }
  const float grip = maxTurnAccel * (hub.ESPMode ? 0.7f : 1.0f);
  const float lock = steeringLock(maxSteer, speed, wheels.wheelbase(), grip);
  const float want = std::clamp(hub.Horizontal, -1.0f, 1.0f) * lock;
  steer_ = approach(steer_, want, 120.0f * world().time().fixedDeltaTime);
  wheels.setInput(kFront, 0.0f, front, steer_);
  wheels.setInput(kBack, push, back, 0.0f);
}

void BikeController::keepUpright(float steer) {
  engine::Collider* c = wheels_->chassis();
  if (!c || !c->id().valid()) return;
  engine::PhysicsService& physics = *c->physics();
  const float fast = std::clamp(std::abs(speed) / 5.0f, 0.0f, 1.0f);
  const float lean = maxSteer > 0.0f ? maxLean * (steer / maxSteer) * fast : 0.0f;
  // Capped, so that a bike knocked flat rights itself instead of flipping over.
  const float error = std::clamp(glm::radians(roll() - lean), -0.5f, 0.5f);
  const glm::vec3 forward = object().forward();
  glm::vec3 w = physics.angularVelocity(c->id());
  w += forward * (balance * error - glm::dot(w, forward));
  // Nose up or down past what a ramp gives (a wheelie, a dive over the front wheel) is
  // brought back as well.
  const float pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f));
  const float limit = glm::radians(maxPitch);
  const float excess = pitch - std::clamp(pitch, -limit, limit);
  if (excess != 0.0f) {
    const glm::vec3 right = object().right();
    w += right * (balance * excess - glm::dot(w, right) * 0.5f);
  }
  physics.setAngularVelocity(c->id(), w);
}

void BikeController::restart(bool toStart) {
  steer_ = 0.0f;
  speed = 0.0f;
  VehicleWheels& wheels = *wheels_;
  for (std::size_t i = 0; i < wheels.wheels.size(); ++i) wheels.setInput(i, 0.0f, 0.0f, 0.0f);
  if (toStart) {
    wheels.placeAt(startPosition_, startRotation_);
  } else {
    wheels.placeAt(object().position() + glm::vec3(0, 0.5f, 0), headingOf(object().rotation()));
  }
}

}  // namespace game
