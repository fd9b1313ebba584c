#pragma once
// Moves the mother (tag "Player") entering it to `newLocation` and shows an animated
// image for 3 seconds.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class ChangeLocation : public engine::Component {
 public:
  /// Whose position is the destination.
  engine::ObjectRef newLocation;
  engine::ObjectRef animatedImage;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine hideImage();
};

}  // namespace game
