#pragma once
// The nearest ray hit on solid geometry: triggers (no contact response) and one ignored
// object are skipped before the narrow phase, which Bullet's stock callback does not do.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace engine::bullet {

class ClosestRayCallback : public btCollisionWorld::RayResultCallback {
 public:
  ClosestRayCallback(const btCollisionObject* ignore) : ignore_(ignore) {
    // Level meshes are one-sided for casts, as they are drawn.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != ignore_ && object->hasContactResponse() &&
           RayResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  btVector3 normal{0, 0, 0};

 private:
  const btCollisionObject* ignore_;
};

}  // namespace engine::bullet
