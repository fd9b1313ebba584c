#pragma once
// Keeps its object only from a given traffic/forest level on: active when `upperLimit` is
// less than the stored "forestLevelNumber" (default 1), inactive otherwise.

#include "engine/core/Component.h"

namespace game {

class FromLevelSix : public engine::Component {
 public:
  /// Compared as a real number with the stored level number.
  float upperLimit = 0.0f;

  void start() override;
};

}  // namespace game
