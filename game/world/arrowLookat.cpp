#include "game/world/arrowLookat.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/World.h"

namespace game {

void arrowLookat::awake() { instance = this; }

void arrowLookat::update() {
  engine::Object* t = target.get();
  if (!t) return;
  if (hoverHeight > 0.0f) {
    const float bob = 0.2f * static_cast<float>(std::sin(world().time().time * 3.0));
    object().setPosition(t->position() + glm::vec3(0, hoverHeight + bob, 0));
  }
  glm::vec3 d = t->position() - object().position();
  if (glm::dot(d, d) < 1e-8f) return;  // on the target: no direction to face
  object().lookAt(t->position());
}

}  // namespace game
