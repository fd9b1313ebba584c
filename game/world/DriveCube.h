#pragma once
// A drive volume: the level manager's drive button shows while the mother (tag "Player") is inside.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class DriveCube : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
