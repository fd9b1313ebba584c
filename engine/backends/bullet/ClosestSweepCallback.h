#pragma once
// The nearest blocking hit of a character's capsule sweep. Skips the character itself
// and triggers, and any surface the motion does not push into: a capsule resting on a
// floor or against a wall must still slide along it, and Bullet reports such touching
// contacts at fraction 0.

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

class ClosestSweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  ClosestSweepCallback(const btCollisionObject* self, const btVector3& direction)
      : self_(self), direction_(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self_ && object->hasContactResponse() &&
           ConvexResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    // A surface the motion runs along or away from does not block it.
    if (n.dot(direction_) > -kParallel) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    object = result.m_hitCollisionObject;
    normal = n;
    point = result.m_hitPointLocal;  // world space for every shape type Bullet sweeps
    return result.m_hitFraction;
  }

  const btCollisionObject* object = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

 private:
  // Cosine below which a motion counts as running along a surface (about 0.06 degrees).
  static constexpr btScalar kParallel = btScalar(1e-3);
  const btCollisionObject* self_;
  btVector3 direction_;  // unit
};

}  // namespace engine::bullet
