#pragma once
// Whether two collision objects overlap at their current places.

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

// Touching counts as overlapping; Bullet's near misses within its contact threshold do
// not. A contact query is asked anew each time: cached contact points lag behind moving
// shapes.
bool overlapping(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b);

}  // namespace engine::bullet
