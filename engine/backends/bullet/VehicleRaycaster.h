#pragma once
// The ground rays of a raycast vehicle: the same query as the service's casts (solid
// geometry only, triggers skipped), never hitting the vehicle's own chassis. Bullet's
// stock raycaster reports only rigid bodies, so it would miss static level geometry.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

#include "engine/backends/bullet/ClosestRayCallback.h"
#include "engine/backends/bullet/CollisionGroups.h"
#include "engine/backends/bullet/RayQuery.h"

namespace engine::bullet {

class VehicleRaycaster final : public btVehicleRaycaster {
 public:
  VehicleRaycaster(btCollisionWorld& world, const btCollisionObject* chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    ClosestRayCallback cb(chassis_);
    cb.m_collisionFilterGroup = kGroupQuery;
    RayQuery::run(world_, from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_distFraction = cb.m_closestHitFraction;
    result.m_hitPointInWorld = from.lerp(to, cb.m_closestHitFraction);
    result.m_hitNormalInWorld = cb.normal.normalized();
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject* chassis_;
};

}  // namespace engine::bullet
