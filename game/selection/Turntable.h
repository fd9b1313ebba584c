#pragma once
// Turns its object about the vertical axis at a steady rate: the vehicles and outfits of
// the selection screens and the shop stand on one.

#include "engine/core/Component.h"

namespace game {

class Turntable : public engine::Component {
 public:
  /// Degrees a second, positive turns left (counter-clockwise seen from above).
  float degreesPerSecond = 30.0f;

  void update() override;
};

}  // namespace game
