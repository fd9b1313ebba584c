/*
 * Turns the object each frame by an angle scaled to the elapsed time, renormalising the rotation
 * so rounding errors cannot build up.
 */
#include "game/selection/Turntable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

void Turntable::update() {
  const float step = glm::radians(degreesPerSecond * world().time().deltaTime);
  engine::Transform& t = object().local();
  t.rotation = glm::normalize(glm::angleAxis(step, glm::vec3(0, 1, 0)) * t.rotation);
}

}  // namespace game
