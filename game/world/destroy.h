#pragma once
// Removes its object `DestroyAfter` seconds of game time after its first frame.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class destroy : public engine::Component {
 public:
  /// Seconds, >= 0.
  float DestroyAfter = 0.5f;

  void update() override;

 private:
  bool asked_ = false;
};

}  // namespace game
