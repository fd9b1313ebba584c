#pragma once
// A display model of the outfit shop: wears the blue top when "mom" is 1 and, with `first`
// set, shows first, second and third in turn (3 s, then 2 s steps).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class change_clothes : public engine::Component {
 public:
  engine::MaterialRef bluetop;
  engine::ObjectRef first;
  engine::ObjectRef second;
  engine::ObjectRef third;

  void start() override;

 private:
  engine::Routine sequence();
};

}  // namespace game
