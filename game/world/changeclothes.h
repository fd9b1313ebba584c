#pragma once
// The changing room: the mother entering shows an animated image, swaps the two display
// children and, one second later, dresses her in the outfit stored under "mom".

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class changeclothes : public engine::Component {
 public:
  engine::MaterialRef top;
  engine::MaterialRef bluetop;
  engine::MaterialRef Bottom;
  /// Shown on entry.
  engine::ObjectRef AnimatedImage;
  /// The mother, found at start (tag "Player").
  engine::ObjectRef Player;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine dress();
};

}  // namespace game
