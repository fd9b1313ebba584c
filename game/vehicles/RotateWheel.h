#pragma once
// A wheel that spins backwards about its own X axis at a constant rate.

#include "engine/core/Component.h"

namespace game {

class RotateWheel : public engine::Component {
 public:
  /// Degrees per second.
  float speed = 500.0f;

  void update() override;
};

}  // namespace game
