#pragma once
// On a falling stone: once the stone has been let go, its touching the course vehicle
// (the object tagged "bicycle" or any part of it) fails the ride.

#include "engine/core/Component.h"

namespace game {

class StoneHit : public engine::Component {
 public:
  void onCollisionEnter(engine::Collider& other) override;
};

}  // namespace game
