#pragma once
// Marks walkable level geometry for the navigation bake: a box in the object's local
// frame (rotated and scaled with the object, so a tilted box is a ramp). The bake takes
// every face of the box; what agents can stand on (the tops, within the slope limit)
// becomes the navigation mesh. Only objects active in the hierarchy when the scene loads
// count. Static colliders without a NavWalkable are obstacles.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavWalkable : public Component {
 public:
  /// Full size of the box, metres, in the object's local frame.
  glm::vec3 size{1.0f};
  /// Centre of the box in the object's local frame, metres.
  glm::vec3 center{0.0f};

  /// Appends the box's 12 triangles in world space.
  void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;
};

}  // namespace engine
