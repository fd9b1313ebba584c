#pragma once
// Uploaded primitive meshes shared by every model: one unit mesh per shape, scaled by
// the draw's matrix, except capsules, whose round caps need a mesh per proportion.

#include <map>
#include <tuple>

#include "engine/services/MeshData.h"
#include "engine/services/RenderService.h"

namespace engine {

/// A mesh to draw and the scale its world matrix must apply.
struct PrimitiveMesh {
  MeshHandle mesh = 0;
  glm::vec3 scale{1.0f};
};

class PrimitiveMeshes {
 public:
  /// Uploads through `render`, which must outlive this object.
  explicit PrimitiveMeshes(RenderService& render);
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  /// The mesh for `shape` filling `size` metres; uploaded on first use.
  PrimitiveMesh get(Primitive shape, glm::vec3 size);

 private:
  RenderService& render_;
  // Key: shape and, for capsules only, the size in millimetres.
  std::map<std::tuple<int, int, int, int>, MeshHandle> meshes_;
};

}  // namespace engine
