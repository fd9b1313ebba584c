#pragma once
// Poses and angles the vehicle controllers share.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

/// The heading of a rotation alone: yaw about the world's up, no pitch or roll.
glm::quat headingOf(const glm::quat& rotation);
/// The roll of a rotation about its own forward axis, degrees; positive when its up
/// leans toward its right (+x).
float rollOf(const glm::quat& rotation);
/// The steering angle, degrees, that turns a vehicle of `wheelbase` metres at `speed` m/s
/// with a sideways pull of `maxTurnAccel` m/s², at most `maxSteerDeg`: slow, full lock;
/// fast, a few degrees, so that the tyres keep their grip.
float steeringLock(float maxSteerDeg, float speed, float wheelbase, float maxTurnAccel);
/// Moves `value` toward `target` by at most `step`.
float approach(float value, float target, float step);

}  // namespace game
