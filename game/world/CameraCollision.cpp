/*
 * Splits the camera's starting local position into a direction and a length, then each frame tests
 * the line along that direction for obstructions and eases the local position toward the resulting
 * distance. The direction is settled in awake; update changes only the distance.
 */
#include "game/world/CameraCollision.h"

#include <algorithm>

#include "engine/components/physics/Collider.h"
#include "engine/components/physics/Physics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void CameraCollision::awake() {
  const glm::vec3 p = object().local().position;
  distance = glm::length(p);
  // A zero length has no direction and would divide by zero, so dollyDir then keeps the value it
  // had.
  if (distance > 0.0f) {
    dollyDir = p / distance;
  } else {
    engine::log("CameraCollision on " + object().path() +
                ": the camera starts on the root; looking back along -Z");
  }
}

void CameraCollision::update() {
  engine::Object* root = object().parent();
  if (!root) return;
  const glm::vec3 from = root->position();
  const glm::vec3 far = glm::vec3(root->worldMatrix() * glm::vec4(dollyDir * maxDistance, 1.0f));
  // The player's own capsule sits round the root; the line must not stop on it.
  const engine::Collider* ignore = nullptr;
  if (engine::Object* player = world().findWithTag("Player"))
    ignore = player->get<engine::Collider>();
  // With the default settings a hit 3 units out gives 3 * 0.2 = 0.6, which the clamp raises to
  // minDistance, 1.
  if (auto hit = engine::linecast(world(), from, far, ignore))
    distance = std::clamp(hit->distance * CollisionValue, minDistance, maxDistance);
  else distance = maxDistance;
  // Capped at 1 so that a long frame lands on the target instead of passing it: 0.2 s at smooth 10
  // would give 2.
  const float t = std::clamp(world().time().deltaTime * smooth, 0.0f, 1.0f);
  object().local().position = glm::mix(object().local().position, dollyDir * distance, t);
}

}  // namespace game
