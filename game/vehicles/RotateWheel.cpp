/*
 * Adds a turn scaled by frame time to the local rotation.
 */
#include "game/vehicles/RotateWheel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

namespace game {

void RotateWheel::update() {
  const float degrees = -speed * world().time().deltaTime;
  engine::Transform& t = object().local();
  // Multiplying on the right keeps the axis the wheel's own.
  t.rotation = t.rotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

}  // namespace game
