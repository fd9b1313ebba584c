#pragma once
// Level pieces for navigation tests: floors as triangle soup, obstacle boxes, and a
// test of whether a point lies inside a box's footprint.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/services/NavigationService.h"

namespace engine::navtest {

/// Triangle soup that owns its arrays, to point a NavBakeDef at.
struct Soup {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;

  /// A flat rectangle at height y from (x0, z0) to (x1, z1), facing up.
  void addFloor(float x0, float z0, float x1, float z1, float y = 0.0f) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
    // Counter-clockwise seen from above (+y), as Recast expects for walkable faces.
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
};

inline NavObstacle box(glm::vec3 centre, glm::vec3 half, float yawDegrees = 0.0f) {
  return {centre, half, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0))};
}

/// True when p, seen from above, lies inside the obstacle's footprint grown by `margin`.
inline bool inFootprint(const NavObstacle& o, glm::vec3 p, float margin = 0.0f) {
  const glm::vec3 local = glm::inverse(o.rotation) * (p - o.centre);
  return std::abs(local.x) < o.halfExtents.x + margin &&
         std::abs(local.z) < o.halfExtents.z + margin;
}

/// Distance seen from above: mesh heights sit up to a cell height off the floor.
inline float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace engine::navtest
