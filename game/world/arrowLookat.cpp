#include "game/world/arrowLookat.h"

#include <glm/geometric.hpp>

namespace game {

void arrowLookat::awake() { instance = this; }

void arrowLookat::update() {
  engine::Object* t = target.get();
  if (!t) return;
  glm::vec3 d = t->position() - object().position();
  if (glm::dot(d, d) < 1e-8f) return;  // on the target: no direction to face
  object().lookAt(t->position());
}

}  // namespace game
