#pragma once
// Keeps its object upright: clears the roll when created and then every 5 seconds.

#include "engine/core/Component.h"

namespace game {

class setZaxisRotaion : public engine::Component {
 public:
  void awake() override;
  /// Keeps the X and Y angles and sets the roll (Z angle) to 0. Scheduled by its name.
  void setRotaionZ();
};

}  // namespace game
