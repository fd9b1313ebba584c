/*
 * Turns the object by each frame's share of its speed: 5 degrees per second over 0.02 s gives 0.1.
 */
#include "game/course/rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void rotate::update() {
  const float degrees = static_cast<float>(rotationspeed) * world().time().deltaTime;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
  object().setRotation(turn * object().rotation());
}

}  // namespace game
