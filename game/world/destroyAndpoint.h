#pragma once
// Any object entering activates the next cube; then it removes itself at once or after a
// 20-second cutscene.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class destroyAndpoint : public engine::Component {
 public:
  engine::ObjectRef nextCube;
  engine::ObjectRef cutscene;
  engine::ObjectRef Dog;
  engine::ObjectRef camera;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine cutsceneEnd();
  bool fired_ = false;
};

}  // namespace game
