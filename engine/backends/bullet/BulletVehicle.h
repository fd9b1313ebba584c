#pragma once
// What the Bullet backend keeps per raycast vehicle: Bullet's vehicle over the chassis
// body, with its ground rays. Owned by BulletPhysicsService's vehicle table.

#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/backends/bullet/VehicleRaycaster.h"
#include "engine/services/PhysicsService.h"

namespace engine::bullet {

struct BulletVehicle {
  ColliderId chassis;
  glm::vec3 chassisOffset{0.0f};  // the owner's origin in the chassis body's frame
  std::unique_ptr<VehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<float> brakeForce;  // newtons per wheel; Bullet takes an impulse per step
  bool inWorld = false;           // an action of the world (while the chassis is in it)
};

}  // namespace engine::bullet
