// The trigger overlap test: the same answers as a full contact query, for every pose.

#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "engine/backends/bullet/Overlap.h"

namespace engine::bullet {
namespace {

// Bullet's contact query, read as the game reads it: a point at or below zero touches.
struct Reference : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // The query can also report points that are still a small distance apart, so a reported point
    // alone does not mean touching. The flag is never cleared, so each query needs a new
    // Reference.
    if (p.getDistance() <= 0) touching = true;
    return 0;
  }
  bool touching = false;
};

// The world keeps pointers to the configuration, dispatcher and broadphase, so they are declared
// before it and destroyed after it. Objects are passed straight to the pair query and are never
// added to the world.
class OverlapTest : public ::testing::Test {
 protected:
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  btBoxShape room{btVector3(1.0f, 0.5f, 2.0f)};
  btBoxShape crate{btVector3(0.2f, 0.3f, 0.1f)};
  btCapsuleShape mother{0.3f, 1.2f};
  btSphereShape ball{0.4f};

  bool reference(btCollisionObject& a, btCollisionObject& b) {
    Reference r;
    world.contactPairTest(&a, &b, r);
    return r.touching;
  }
};

TEST_F(OverlapTest, AgreesWithTheContactQueryOverRandomPoses) {
  btCollisionShape* shapes[] = {&room, &crate, &mother, &ball};
  // A fixed seed makes the case number in a failure message enough to find the same poses again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  auto pose = [&](float reach) {
    const btVector3 axis = btVector3(u(rng), u(rng), u(rng) + 0.01f).normalized();
    return btTransform(btQuaternion(axis, u(rng) * 3.0f),
                       btVector3(u(rng), u(rng), u(rng)) * reach);
  };
  // Counts both answers, so that a run where nearly all pairs give the same answer cannot pass.
  int overlaps = 0, apart = 0;
  for (int i = 0; i < 20000; ++i) {
    btCollisionObject a, b;
    // Sixteen cases in a row cover the ordered pairs of the four shapes: case 6 takes shape 2 for
    // a and shape 1 for b.
    a.setCollisionShape(shapes[i % 4]);
    b.setCollisionShape(shapes[(i / 4) % 4]);
    // A reach of 0 leaves the first object at the origin with only a rotation, while the second
    // lands up to 2.5 away on each axis.
    a.setWorldTransform(pose(0.0f));
    b.setWorldTransform(pose(2.5f));
    const bool want = reference(a, b);
    ASSERT_EQ(overlapping(world, a, b), want) << "case " << i;
    ++(want ? overlaps : apart);
  }
  // Both answers, deep and grazing, are well represented.
  EXPECT_GT(overlaps, 2000);
  EXPECT_GT(apart, 2000);
}

TEST_F(OverlapTest, DeepInsideTouchingAndJustApart) {
  // A ball of radius 0.4 beside the room's face at x = 1.
  struct Case {
    // Overlap ends at 1 + 0.4 = 1.4, so 1.399 is 0.001 deep and 1.45 leaves a gap of 0.05.
    float x;
    bool overlaps;
  } cases[] = {{0.0f, true}, {1.3f, true}, {1.399f, true}, {1.45f, false}, {3.0f, false}};
  for (const Case& c : cases) {
    btCollisionObject a, b;
    a.setCollisionShape(&room);
    b.setCollisionShape(&ball);
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, 0, 0)));
    EXPECT_EQ(overlapping(world, a, b), c.overlaps) << "at x = " << c.x;
  }
}

TEST_F(OverlapTest, AMeshOnEitherSideIsAskedInFull) {
  btTriangleMesh tris;
  tris.addTriangle(btVector3(-5, 0, -5), btVector3(5, 0, -5), btVector3(0, 0, 5));
  // The mesh shape refers to the triangle data instead of copying it, so tris must outlive it.
  btBvhTriangleMeshShape floor(&tris, true);
  btCollisionObject ground, b;
  ground.setCollisionShape(&floor);
  b.setCollisionShape(&ball);
  // At 0.3 the ball dips 0.1 through the surface; at -0.2 its centre is already below and its top
  // still reaches through. Both argument orders must agree.
  for (float y : {0.3f, -0.2f}) {
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, y, 0)));
    EXPECT_TRUE(overlapping(world, ground, b)) << "at y = " << y;
    EXPECT_TRUE(overlapping(world, b, ground)) << "at y = " << y;
  }
  b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
  EXPECT_FALSE(overlapping(world, ground, b));
}

}  // namespace
}  // namespace engine::bullet
