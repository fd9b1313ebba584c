/*
 * Each frame turns both the offset from the target and the object's own rotation by one angle,
 * keeping distance and height.
 */
#include "game/course/RotateAroundScript.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

namespace game {

void RotateAroundScript::update() {
  engine::Object* t = target.get();
  if (!t) return;
  // 10 degrees per second over 0.02 s gives 0.2.
  const float degrees = speed * world().time().deltaTime;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
  const glm::vec3 centre = t->position();
  engine::Object& me = object();
  me.setPosition(centre + turn * (me.position() - centre));
  me.setRotation(turn * me.rotation());
}

}  // namespace game
