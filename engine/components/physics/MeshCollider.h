#pragma once
// A static triangle-mesh collider for level geometry that a box does not fit (ramps made
// of wedges, plates). The mesh is a primitive of the runtime, sized in the object's local
// frame: "cube" (a closed box of `size`), "plane" (a 1-sided quad of size.x by size.z at
// local y = 0, facing up) or "wedge" (a ramp rising from -z to +z, size.y high at +z).
// A mesh collider never moves as a rigid body: a Rigidbody beside it is ignored.

#include <string>

#include "engine/components/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  /// "cube", "plane" or "wedge"; anything else logs once and builds a cube.
  std::string primitive = "cube";
  /// Full size of the primitive in the object's local frame, metres.
  glm::vec3 size{1.0f};

 protected:
  ShapeDef shape() const override;
};

}  // namespace engine
