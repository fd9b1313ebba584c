/*
 * Generates the triangles of a cube, plane or wedge around the local origin from half the size,
 * for the base class to place in the physics world.
 */
#include "engine/components/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

ShapeDef cube(glm::vec3 h) {
  std::vector<glm::vec3> v;
  // Bits 0, 1 and 2 of the index choose the +x, +y and +z side: corner 5 is (+x, -y, +z). The
  // index table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    v.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  std::vector<uint32_t> idx = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                               2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return ShapeDef::mesh(std::move(v), std::move(idx));
}

ShapeDef plane(glm::vec3 h) {
  // Both triangles are wound so that cross(b - a, c - a) points to +y; h.y plays no part.
  return ShapeDef::mesh({{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}},
                        {0, 2, 1, 1, 2, 3});
}

// A ramp: bottom face, back face at +z, sloped top from the -z bottom edge to the +z top.
ShapeDef wedge(glm::vec3 h) {
  std::vector<glm::vec3> v = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z},
                              {h.x, -h.y, h.z},   {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
  // In pairs: bottom, slope, back, then one triangle for each side, all wound outwards. Size (2,
  // 1, 2) rises 1 m over 2 m, about 27 degrees.
  std::vector<uint32_t> idx = {0, 1, 2, 1, 3, 2, 0, 4, 1, 1, 4, 5,
                               2, 3, 4, 3, 5, 4, 0, 2, 4, 1, 5, 3};
  return ShapeDef::mesh(std::move(v), std::move(idx));
}

}  // namespace

ShapeDef MeshCollider::shape() const {
  glm::vec3 h = size * 0.5f;
  if (primitive == "plane") return plane(h);
  if (primitive == "wedge") return wedge(h);
  if (primitive != "cube")
    log("MeshCollider on " + object().path() + ": unknown primitive \"" + primitive +
        "\" (cube, plane or wedge); using a cube");
  return cube(h);
}

}  // namespace engine
