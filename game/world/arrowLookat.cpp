#include "game/world/arrowLookat.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/World.h"

namespace game {

void arrowLookat::awake() { instance = this; }

void arrowLookat::update() {
  engine::Object* t = target.get();
  if (!t) return;
  // The target is no child of the arrow, so moving the arrow leaves it where it was.
  const glm::vec3 at = t->position();
  if (hoverHeight > 0.0f) {
    const float bob = 0.2f * static_cast<float>(std::sin(world().time().time * 3.0));
    object().setPosition(at + glm::vec3(0, hoverHeight + bob, 0));
  }
  glm::vec3 d = at - object().position();
  if (glm::dot(d, d) < 1e-8f) return;  // on the target: no direction to face
  object().lookAt(at);
}

}  // namespace game
