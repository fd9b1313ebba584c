#pragma once
// Orbits its object around `target` about the world up axis (the object turns with it).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class RotateAroundScript : public engine::Component {
 public:
  /// The object to orbit.
  engine::ObjectRef target;
  /// Degrees per second.
  float speed = 10.0f;

  void update() override;
};

}  // namespace game
