#pragma once
// An upright (local y) capsule collider. `height` is the TOTAL height, end cap to end
// cap, as designers measure a character; it is never less than the diameter.

#include <algorithm>

#include "engine/components/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  /// Radius of the caps and the cylinder, metres, > 0.
  float radius = 0.5f;
  /// Total height including both caps, metres; below 2 * radius it is a sphere.
  float height = 2.0f;

 protected:
  ShapeDef shape() const override {
    return ShapeDef::capsule(radius, std::max(height - 2.0f * radius, 0.0f));
  }
};

}  // namespace engine
