#include "game/vehicles/UprightPose.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace game {

glm::quat headingOf(const glm::quat& rotation) {
  glm::vec3 f = rotation * glm::vec3(0, 0, 1);
  f.y = 0.0f;
  if (glm::dot(f, f) < 1e-8f) f = rotation * glm::vec3(0, 1, 0) * -1.0f, f.y = 0.0f;
  if (glm::dot(f, f) < 1e-8f) return glm::identity<glm::quat>();
  return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
}

float rollOf(const glm::quat& rotation) {
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  // The world's up seen in the body's cross-section: the body leans away from it.
  glm::vec3 w(0, 1, 0);
  w -= forward * glm::dot(w, forward);
  return glm::degrees(std::atan2(-glm::dot(w, right), glm::dot(w, up)));
}

float steeringLock(float maxSteerDeg, float speed, float wheelbase, float maxTurnAccel) {
  const float v2 = speed * speed;
  if (v2 < 1e-4f) return maxSteerDeg;
  // A turn of radius r = wheelbase / tan(steer) pulls v² / r sideways.
  return std::min(maxSteerDeg, glm::degrees(std::atan(wheelbase * maxTurnAccel / v2)));
}

float approach(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace game
