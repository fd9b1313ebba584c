#pragma once
// Spins its object about the world up axis.

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class rotate : public engine::Component {
 public:
  /// Degrees per second.
  int32_t rotationspeed = 5;

  void update() override;
};

}  // namespace game
