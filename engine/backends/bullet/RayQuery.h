#pragma once
// One ray through the world's broadphase, with exact tests for boxes and spheres.
//
// Bullet tests a ray against every convex shape by a general convex cast, which costs
// about as much as the rest of a step for a handful of rays; boxes and spheres, the
// shapes rays meet most, have closed forms. Other shapes go to Bullet's own test. The
// result callback decides, as with btCollisionWorld::rayTest, which objects count.

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

class RayQuery : public btBroadphaseRayCallback {
 public:
  /// Casts from `from` to `to` through `world`, reporting hits to `result`.
  static void run(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result);

  bool process(const btBroadphaseProxy* proxy) override;

 private:
  RayQuery(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);

  void hitBox(const btCollisionObject& object, const btBoxShape& box);
  void hitSphere(const btCollisionObject& object, const btSphereShape& sphere);
  void report(const btCollisionObject& object, const btVector3& normal, btScalar fraction);

  btVector3 from_;
  btVector3 to_;
  btCollisionWorld::RayResultCallback& result_;
};

}  // namespace engine::bullet
