/*
 * Uploads primitive meshes on first request and caches their handles until destruction. get()
 * pairs the cached mesh with the scale left for the caller to apply.
 */
#include "engine/services/PrimitiveMeshes.h"

#include <cmath>

namespace engine {

PrimitiveMeshes::PrimitiveMeshes(RenderService& render) : render_(render) {}

PrimitiveMeshes::~PrimitiveMeshes() {
  for (const auto& [key, mesh] : meshes_) render_.destroyMesh(mesh);
}

PrimitiveMesh PrimitiveMeshes::get(Primitive shape, glm::vec3 size) {
  const bool exact = shape == Primitive::Capsule;
  // Rounding lets nearly equal capsules share a mesh: 0.5004 m and 0.5 m both give 500.
  const glm::ivec3 mm = exact ? glm::ivec3(glm::round(size * 1000.0f)) : glm::ivec3(0);
  const auto key = std::make_tuple(static_cast<int>(shape), mm.x, mm.y, mm.z);
  auto it = meshes_.find(key);
  if (it == meshes_.end()) {
    // Built from the rounded key, so the first caller's exact size doesn't matter.
    const glm::vec3 built = exact ? glm::vec3(mm) / 1000.0f : glm::vec3(1.0f);
    it = meshes_.emplace(key, render_.createMesh(makePrimitive(shape, built))).first;
  }
  // A plane has no height; scaling its Y by 0 would make its normals undefined.
  if (shape == Primitive::Plane) size.y = 1.0f;
  return {it->second, exact ? glm::vec3(1.0f) : size};
}

}  // namespace engine
