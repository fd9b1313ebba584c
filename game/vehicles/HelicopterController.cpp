/*
 * In fixedUpdate() speed, turn and climb ease toward the inputs, the height limits are applied,
 * and rotation and velocity are written. update() tilts only the visible body from the same eased
 * values, so the physical object stays upright. The rotation is rebuilt from yaw_ every step, so
 * turning the object any other way does not last.
 */
#include "game/vehicles/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "engine/components/physics/Collider.h"
#include "engine/components/physics/Physics.h"
#include "engine/components/physics/Rigidbody.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/vehicles/UprightPose.h"
#include "game/vehicles/controlHub.h"

namespace game {
namespace {
constexpr glm::vec3 kUp{0, 1, 0};
// How far down the ground is looked for, metres.
constexpr float kGroundRay = 500.0f;
}  // namespace

void HelicopterController::awake() {
  hub_ = object().get<controlHub>();
  if (!hub_) engine::log("HelicopterController " + object().path() + ": needs a controlHub");
}

void HelicopterController::start() {
  startPosition_ = object().position();
  const glm::vec3 f = object().forward();
  // atan2(x, z) gives 0 when facing +z and a quarter turn when facing +x, which matches a rotation
  // about +y.
  startYaw_ = yaw_ = std::atan2(f.x, f.z);
}

void HelicopterController::Lift(float value) { lift = std::clamp(value, -1.0f, 1.0f); }

float HelicopterController::groundBelow() const {
  // The ray starts at the object's own position, so its collider is left out. With no ground in
  // reach the full ray length is returned, which reads as high enough.
  const engine::Collider* own = object().get<engine::Collider>();
  auto hit = engine::raycast(world(), object().position(), -kUp, kGroundRay, own);
  return hit ? hit->distance : kGroundRay;
}

void HelicopterController::fixedUpdate() {
  controlHub* hub = hub_.get();
  if (!hub) return;
  // The optional's presence asks for the restart; its value tells whether to go back to the start.
  // The step then continues from the zeroed values.
  if (const auto toStart = hub->takeRestart()) restart(*toStart);
  const float dt = world().time().fixedDeltaTime;
  const float throttle = std::clamp(hub->Vertical, -1.0f, 1.0f);
  const float want = throttle * maxSpeed * (throttle < 0.0f || hub->reverse ? 0.2f : 1.0f);
  // With reverse on and throttle at 0 or above, the target is a fixed -6 m/s at the default
  // maxSpeed, whatever the throttle.
  speed = approach(speed, hub->reverse && throttle >= 0.0f ? -maxSpeed * 0.2f : want,
                   acceleration * dt);
  turn_ = approach(turn_, std::clamp(hub->Horizontal, -1.0f, 1.0f), 3.0f * dt);
  yaw_ += glm::radians(turn_ * turnRate) * dt;
  climb_ = approach(climb_, lift * climbRate, climbRate * 2.0f * dt);
  // The limits work on a copy, so climb_ keeps easing toward the input undisturbed.
  float climb = climb_;
  const float height = groundBelow();
  // At 1 m height with a 1.5 m minimum, this forces a climb of at least 1.5 m/s but leaves a
  // faster one alone.
  if (height < minHeight) climb = std::max(climb, (minHeight - height) * 3.0f);
  if (object().position().y > maxAltitude) climb = std::min(climb, 0.0f);
  const glm::quat heading = glm::angleAxis(yaw_, kUp);
  object().setRotation(heading);
  const glm::vec3 velocity = heading * glm::vec3(0, 0, speed) + kUp * climb;
  if (auto* rb = object().get<engine::Rigidbody>()) rb->setVelocity(velocity);
  else object().setPosition(object().position() + velocity * dt);
  // Heading is set directly above, so spin gained from contacts is cleared.
  if (const engine::Collider* c = object().get<engine::Collider>(); c && c->id().valid())
    c->physics()->setAngularVelocity(c->id(), glm::vec3(0.0f));
}

void HelicopterController::update() {
  engine::Object* b = body.get();
  if (!b) return;
  const float pitch = maxPitch * std::clamp(speed / maxSpeed, -1.0f, 1.0f);
  b->local().rotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
                        glm::angleAxis(glm::radians(-maxBank * turn_), glm::vec3(0, 0, 1));
}

// Without toStart the position and yaw stay, and only the motion is cleared.
void HelicopterController::restart(bool toStart) {
  speed = turn_ = climb_ = 0.0f;
  if (toStart) {
    yaw_ = startYaw_;
    object().setPosition(startPosition_);
  }
  object().setRotation(glm::angleAxis(yaw_, kUp));
}

}  // namespace game
