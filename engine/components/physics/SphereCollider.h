#pragma once
// A sphere collider; its radius scales with the largest axis of the object's scale.

#include "engine/components/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  /// Radius, metres, > 0.
  float radius = 0.5f;

 protected:
  ShapeDef shape() const override { return ShapeDef::sphere(radius); }
};

}  // namespace engine
