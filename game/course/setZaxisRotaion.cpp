/*
 * Clears the roll immediately, then repeatedly through a name string that must match the method.
 */
#include "game/course/setZaxisRotaion.h"

#include "engine/core/Object.h"

namespace game {

void setZaxisRotaion::awake() {
  setRotaionZ();
  invokeRepeating("setRotaionZ", 5.0, 5.0);
}

void setZaxisRotaion::setRotaionZ() {
  const glm::vec3 e = object().eulerAngles();
  object().setEulerAngles({e.x, e.y, 0.0f});
}

}  // namespace game
