#pragma once
// A box collider: `size` is the full edge length on each local axis, metres (scaled
// with the object).

#include "engine/components/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  /// Full size of the box in the object's local frame, metres, each > 0.
  glm::vec3 size{1.0f};

 protected:
  ShapeDef shape() const override { return ShapeDef::box(size * 0.5f); }
};

}  // namespace engine
