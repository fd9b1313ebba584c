/*
 * Aims at the rider while it exists and is active, and otherwise falls back to ChaseCamera's own
 * point.
 */
#include "game/vehicles/BikeCamera.h"

namespace game {

glm::vec3 BikeCamera::lookPoint(const engine::Object& t) const {
  const engine::Object* rider = BikerMan.get();
  if (!rider || !rider->activeInHierarchy()) return ChaseCamera::lookPoint(t);
  // Half the look height: a lookHeight of 1.0 aims 0.5 above the rider's position.
  return rider->position() + glm::vec3(0, lookHeight * 0.5f, 0);
}

}  // namespace game
