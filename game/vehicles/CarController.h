#pragma once
// The family car's arcade controller: "Vertical" accelerates and brakes, "Horizontal"
// steers (more at speed), through the input axes that the keyboard, the on-screen pedals
// and wheel, and scripts all feed. It moves the car's character controller (so the car
// takes part in trigger contacts like the walking mother) and keeps the car camera behind
// it. When the car controls are switched off it puts the walking mother beside the
// driver's door.

#include <glm/vec3.hpp>

#include "engine/components/physics/CharacterController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CarController : public engine::Component {
 public:
  /// Top speed forward, m/s (reverse: a third of it).
  float maxSpeed = 14.0f;
  /// m/s² under full throttle.
  float acceleration = 7.0f;
  /// m/s² when braking against the motion or rolling without throttle.
  float braking = 14.0f;
  /// Degrees per second of turning at full lock and top speed.
  float turnRate = 110.0f;
  /// The walking mother, placed beside the door when the car controls go off.
  engine::ObjectRef driver;
  /// Where the driver steps out, in the car's local frame, metres.
  glm::vec3 exitOffset{-2.2f, 0.0f, 0.0f};
  /// The car camera, kept at `cameraOffset` (car's frame) looking at the car.
  engine::ObjectRef followCamera;
  glm::vec3 cameraOffset{0.0f, 4.5f, -9.0f};
  /// Signed speed along the car's forward, m/s (read only).
  float speed = 0.0f;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  engine::Handle<engine::CharacterController> body_;
  float fall_ = 0.0f;
};

}  // namespace game
