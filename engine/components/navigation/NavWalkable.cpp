#include "engine/components/navigation/NavWalkable.h"

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

void NavWalkable::appendTriangles(std::vector<glm::vec3>& vertices,
                                  std::vector<uint32_t>& indices) const {
  glm::mat4 m = object().worldMatrix();
  glm::vec3 h = size * 0.5f;
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    glm::vec3 local =
        center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    vertices.push_back(glm::vec3(m * glm::vec4(local, 1.0f)));
  }
  // Wound so that cross(b - a, c - a) points out of the box: the bake reads that as the
  // face's up side, so the top is walkable and the bottom is not.
  static constexpr uint32_t kFaces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  for (uint32_t i : kFaces) indices.push_back(base + i);
}

}  // namespace engine
