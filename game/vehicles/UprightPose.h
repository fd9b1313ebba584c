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
/// Moves `value` toward `target` by at most `step`.
float approach(float value, float target, float step);

}  // namespace game
