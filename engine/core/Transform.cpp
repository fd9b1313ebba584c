/*
 * Builds a matrix from position, rotation and scale, and converts between quaternions and Euler
 * angles in degrees.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

glm::mat4 Transform::matrix() const {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

glm::quat fromEulerDegrees(glm::vec3 d) {
  glm::vec3 r = glm::radians(d);
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 toEulerDegrees(glm::quat q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    d[i] = std::fmod(d[i], 360.0f);
    if (d[i] < 0) d[i] += 360.0f;
    // A tiny negative angle such as -0.0001 becomes 359.9999 above, so it is snapped to 0 here.
    if (d[i] >= 359.9995f) d[i] = 0.0f;
  }
  return d;
}

}  // namespace engine
