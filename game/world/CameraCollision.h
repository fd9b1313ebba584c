#pragma once
// The camera of the third-person rig, a child of the rig's root: it keeps to a fixed
// line out from the root and comes in when something lies between the root and its
// farthest place, moving there smoothly.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class CameraCollision : public engine::Component {
 public:
  /// Closest the camera comes to the root, units.
  float minDistance = 1.0f;
  /// Farthest distance, used when nothing is in the way, units.
  float maxDistance = 4.0f;
  /// Rate per second at which the camera closes on its wanted place.
  float smooth = 10.0f;
  /// Unit direction from the root to the camera in the root's frame (set at creation).
  glm::vec3 dollyDir{0.0f, 0.0f, -1.0f};
  /// The wanted distance now (at creation the length of the starting local position).
  float distance = 0.0f;
  /// Factor on the distance of an obstruction.
  float CollisionValue = 0.2f;

  void awake() override;
  void update() override;
};

}  // namespace game
