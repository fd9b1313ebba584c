#pragma once
// Local transform of an object: position, rotation and scale relative to its parent.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Transform {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z
  glm::vec3 scale{1.0f};

  /// The local matrix: translate * rotate * scale.
  glm::mat4 matrix() const;
};

/// A rotation from Euler angles in degrees, applied as yaw (y), then pitch (x), then roll (z).
glm::quat fromEulerDegrees(glm::vec3 degrees);
/// Euler angles in degrees, each in [0, 360), the inverse of fromEulerDegrees.
glm::vec3 toEulerDegrees(glm::quat q);

}  // namespace engine
