/*
 * Input becomes a signed speed, a yaw and one character controller move in update(); lateUpdate()
 * then eases the camera toward the resulting pose. speed carries over between frames and links
 * throttle, steering and the wall check, and onDisable() clears it. Without a CharacterController
 * the car is moved directly, with no gravity or wall check.
 */
#include "game/vehicles/CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"

namespace game {

namespace {
// Stops exactly at the target, so a large step cannot overshoot and make the speed swing around
// it.
float approach(float v, float target, float step) {
  if (v < target) return std::min(v + step, target);
  return std::max(v - step, target);
}
}  // namespace

void CarController::awake() {
  body_ = object().get<engine::CharacterController>();
  if (!body_)
    engine::log("CarController " + object().path() + ": no CharacterController on the car");
}

void CarController::update() {
  float dt = world().time().deltaTime;
  if (dt <= 0.0f) return;
  engine::InputService* input = engine::services().input;
  float throttle = input ? std::clamp(input->axis("Vertical"), -1.0f, 1.0f) : 0.0f;
  float steer = input ? std::clamp(input->axis("Horizontal"), -1.0f, 1.0f) : 0.0f;
  if (throttle > 0.0f) {
    // Throttle against the motion uses the braking rate: at -2 m/s with full throttle, a 0.1 s
    // frame adds 1.4 and leaves -0.6.
    speed = approach(speed, maxSpeed * throttle, (speed < 0 ? braking : acceleration) * dt);
  } else if (throttle < 0.0f) {
    speed = approach(speed, maxSpeed / 3.0f * throttle, (speed > 0 ? braking : acceleration) * dt);
  } else {
    speed = approach(speed, 0.0f, braking * 0.5f * dt);
  }
  // Steering follows the direction of travel and fades in with speed, like a real car.
  float grip = std::clamp(std::abs(speed) / 4.0f, 0.0f, 1.0f);
  // The sign flips in reverse. At 2 m/s grip is 0.5, so full lock turns 55 degrees per second with
  // the default turnRate.
  float yaw = steer * turnRate * grip * dt * (speed < 0 ? -1.0f : 1.0f);
  if (yaw != 0.0f)
    object().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         object().rotation());
  engine::CharacterController* body = body_.get();
  glm::vec3 move = object().forward() * speed * dt;
  move.y = 0.0f;
  if (!body) {
    object().setPosition(object().position() + move);
    return;
  }
  // On the ground a steady 1 m/s downward keeps the car pressed to it; in the air gravity builds
  // up from there.
  fall_ = body->isGrounded() ? -1.0f : fall_ - 9.81f * dt;
  move.y = fall_ * dt;
  uint8_t hit = body->Move(move);
  // Running into a wall stops the car instead of grinding along it at full speed.
  if ((hit & engine::CollisionSides) && glm::length(body->velocity()) < std::abs(speed) * 0.5f)
    speed *= 0.5f;
}

void CarController::lateUpdate() {
  engine::Object* cam = followCamera.get();
  if (!cam) return;
  glm::vec3 want = object().position() + object().rotation() * cameraOffset;
  float dt = world().time().deltaTime;
  // Capped at 1 so that a long frame lands on the wanted place instead of passing it.
  float t = std::clamp(dt * 6.0f, 0.0f, 1.0f);
  cam->setPosition(cam->position() + (want - cam->position()) * t);
  cam->lookAt(object().position() + glm::vec3(0, 1.2f, 0));
}

void CarController::onDisable() {
  speed = 0.0f;
  engine::Object* d = driver.get();
  if (!d) return;
  glm::vec3 at = object().position() + object().rotation() * exitOffset;
  // Only x and z come from the car; the driver keeps their own height.
  d->setPosition({at.x, d->position().y, at.z});
}

}  // namespace game
