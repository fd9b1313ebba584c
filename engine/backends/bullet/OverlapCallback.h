#pragma once
// Whether two objects overlap now: the answer of a fresh contact query. A trigger's
// cached contact points lag behind moving shapes, so each candidate pair is asked anew.

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet also reports near misses within its contact threshold: only touching counts.
    if (point.getDistance() <= 0) overlapping = true;
    return 0;
  }

  bool overlapping = false;
};

}  // namespace engine::bullet
