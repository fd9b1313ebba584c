/*
 * Walks one ray through the broadphase and gives the objects that the result callback accepts to a
 * closed-form box or sphere test, or to Bullet's own test for other shapes. run builds the query,
 * and the broadphase calls process back for each proxy it finds. The callback's closest fraction
 * is the shared state: report drops hits that are not nearer, so candidates may come in any order.
 */
#include "engine/backends/bullet/RayQuery.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::bullet {

RayQuery::RayQuery(const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& result)
    : from_(from), to_(to), result_(result) {
  // The broadphase's ray-box walk reads these, as Bullet's own ray callback sets them.
  btVector3 dir = (to - from).normalized();
  for (int i = 0; i < 3; ++i) {
    // A zero component gets a huge inverse instead of a division by zero: direction (0, -1, 0)
    // gives (large, -1, large) and signs 0, 1, 0.
    m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0;
  }
  m_lambda_max = dir.dot(to - from);
}

void RayQuery::run(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& result) {
  RayQuery query(from, to, result);
  world.getBroadphase()->rayTest(from, to, query);
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
  if (result_.m_closestHitFraction == btScalar(0)) return false;  // nothing can be nearer
  auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
  const btCollisionShape* shape = object->getCollisionShape();
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hitBox(*object, *static_cast<const btBoxShape*>(shape));
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hitSphere(*object, *static_cast<const btSphereShape*>(shape));
      break;
    default:
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                      btTransform(btQuaternion::getIdentity(), to_), object, shape,
                                      object->getWorldTransform(), result_);
  }
  return true;
}

void RayQuery::report(const btCollisionObject& object, const btVector3& normal, btScalar fraction) {
  if (fraction >= result_.m_closestHitFraction) return;
  // The normal is already in world space, hence the true below.
  btCollisionWorld::LocalRayResult hit(&object, nullptr, normal, fraction);
  result_.addSingleResult(hit, true);
}

void RayQuery::hitBox(const btCollisionObject& object, const btBoxShape& box) {
  // Slabs in the box's frame. A ray that starts inside the box does not hit it.
  const btTransform& x = object.getWorldTransform();
  btVector3 a = x.invXform(from_);
  btVector3 d = x.invXform(to_) - a;
  btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these two faces: a start outside them misses, otherwise this axis sets no limit.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -half[i] || a[i] > half[i]) return;
      continue;
    }
    // With half 1, a -3 and d 4, the ray enters at 0.5 and leaves at 1.
    btScalar near = (-half[i] - a[i]) / d[i], far = (half[i] - a[i]) / d[i];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      axis = i;
    }
    leave = std::min(leave, far);
  }
  // A negative enter means the ray starts inside or past the box; no axis at all means it has no
  // length.
  if (axis < 0 || enter > leave || enter < 0 || enter > 1) return;
  btVector3 normal(0, 0, 0);
  normal[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
  report(object, x.getBasis() * normal, enter);
}

void RayQuery::hitSphere(const btCollisionObject& object, const btSphereShape& sphere) {
  btVector3 m = from_ - object.getWorldTransform().getOrigin();
  btVector3 d = to_ - from_;
  btScalar r = sphere.getRadius();
  // b is half the usual linear term, so the factors 4 and 2 drop out. For m (-3,0,0), d (4,0,0)
  // and r 1: a 16, b -12, c 8, disc 16, t 0.5.
  btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
  if (c < 0) return;  // starts inside
  btScalar disc = b * b - a * c;
  if (disc < 0 || a <= 0) return;
  btScalar t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > 1) return;
  report(object, (m + d * t) / r, t);
}

}  // namespace engine::bullet
