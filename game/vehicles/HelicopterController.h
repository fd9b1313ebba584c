#pragma once
// Flies the helicopter, arcade style, from the controlHub record on the same object and
// its own lift input: Vertical sets the forward speed (below 0 slows down and backs
// off), Horizontal turns, `lift` climbs (1) or sinks (-1). The body is a rigid body
// without gravity whose velocity the controller sets every fixed step, so it still meets
// what it flies into; it keeps at least `minHeight` above the ground below it and at
// most `maxAltitude`. The visible `body` pitches with the speed and banks into turns.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

class controlHub;

class HelicopterController : public engine::Component {
 public:
  /// m/s forward at full throttle; backing off reaches a fifth of it.
  float maxSpeed = 30.0f;
  /// m/s² toward the wanted speed.
  float acceleration = 8.0f;
  /// Degrees per second at full turn.
  float turnRate = 70.0f;
  /// m/s of climb or sink at full lift.
  float climbRate = 6.0f;
  /// Metres above the ground below, and the highest world y.
  float minHeight = 1.5f;
  float maxAltitude = 60.0f;
  /// The visible body that tilts, a child of this object.
  engine::ObjectRef body;
  /// Degrees of pitch at top speed and of bank at full turn.
  float maxPitch = 12.0f;
  float maxBank = 18.0f;
  /// -1..1, written by the keys and the on-screen buttons.
  float lift = 0.0f;
  /// Forward speed, m/s (read only).
  float speed = 0.0f;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;

  /// Sets the lift input (-1..1), for on-screen buttons.
  void Lift(float value);

 private:
  void restart(bool toStart);
  float groundBelow() const;

  engine::Handle<controlHub> hub_;
  glm::vec3 startPosition_{0.0f};
  float startYaw_ = 0.0f;
  float yaw_ = 0.0f;
  float turn_ = 0.0f;
  float climb_ = 0.0f;
};

}  // namespace game
