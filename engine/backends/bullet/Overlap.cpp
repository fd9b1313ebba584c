#include "engine/backends/bullet/Overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::bullet {
namespace {

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0) overlapping = true;
    return 0;
  }

  bool overlapping = false;
};

// Two convex shapes whose cores (the shapes less their margins) intersect overlap for
// certain. GJK answers that alone; the contact query would go on to measure how deep
// they are, which costs many times more and is not needed for a yes or no.
bool coresIntersect(const btCollisionObject& a, const btCollisionObject& b) {
  const btCollisionShape* sa = a.getCollisionShape();
  const btCollisionShape* sb = b.getCollisionShape();
  if (!sa->isConvex() || !sb->isConvex()) return false;
  btGjkEpaSolver2::sResults r;
  const bool separated = btGjkEpaSolver2::Distance(
      static_cast<const btConvexShape*>(sa), a.getWorldTransform(),
      static_cast<const btConvexShape*>(sb), b.getWorldTransform(),
      b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin(), r);
  return !separated && r.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace

bool overlapping(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
  if (coresIntersect(a, b)) return true;
  OverlapCallback overlap;
  world.contactPairTest(&a, &b, overlap);
  return overlap.overlapping;
}

}  // namespace engine::bullet
