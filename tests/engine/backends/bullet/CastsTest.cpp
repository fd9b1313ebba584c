// Ray and line casts: the nearest enabled solid collider, with what the caller skips.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/backends/bullet/PhysicsFixture.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

// Places colliders at positions where the hit can be worked out by hand, casts a ray or a segment,
// and checks which collider comes back with its distance, point and normal. A cast returns an
// optional, so a hit is asserted before it is read. Colliders are moved, rescaled, enabled and
// disabled between casts with no step, so a query has to see the state as it is at that moment.
class CastTest : public PhysicsTest {
 protected:
  static constexpr glm::vec3 kRight{1, 0, 0};
};

TEST_F(CastTest, ReturnsTheNearestHitWithItsDistancePointNormalAndOwner) {
  // The farther box is created first, so returning the first collider made would fail the test.
  box({6, 0, 0}, {0.5f, 0.5f, 0.5f}, 2);
  ColliderId near = box({3, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
  box({-3, 0, 0}, {0.5f, 0.5f, 0.5f}, 3);  // behind the origin
  // The direction has length 2, yet the distance is expected in world units: the near face is at 3
  // - 0.5 = 2.5, not 1.25 direction lengths away.
  auto hit = physics->raycast({0, 0.2f, 0}, {2, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_EQ(hit->userData, 1u);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.2f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

TEST_F(CastTest, SkipsTriggersDisabledCollidersAndTheIgnoredOne) {
  trigger({1, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
  ColliderId own = box({3, 0, 0}, {0.5f, 0.5f, 0.5f}, 2);
  ColliderId off = box({5, 0, 0}, {0.5f, 0.5f, 0.5f}, 3);
  ColliderId far = box({7, 0, 0}, {0.5f, 0.5f, 0.5f}, 4);
  physics->setEnabled(off, false);
  // The ray passes the trigger, the ignored box and the disabled one before it reaches the box at
  // x = 7.
  auto hit = physics->raycast({0, 0, 0}, kRight, 100, own);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
  // Enabling takes effect on the next cast without a step, and now the box at x = 5 is in front of
  // the one at 7.
  physics->setEnabled(off, true);
  hit = physics->raycast({0, 0, 0}, kRight, 100, own);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, off);
  hit = physics->raycast({0, 0, 0}, kRight, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, own);
}

TEST_F(CastTest, StopsAtItsLength) {
  box({3, 0, 0}, {0.5f, 0.5f, 0.5f});
  // The near face is at x = 2.5, so a length of 2.4 ends short of it and 2.6 reaches it.
  EXPECT_FALSE(physics->raycast({0, 0, 0}, kRight, 2.4f));
  EXPECT_TRUE(physics->raycast({0, 0, 0}, kRight, 2.6f));
  EXPECT_FALSE(physics->linecast({0, 0, 0}, {2.4f, 0, 0}));
  // A line cast measures from its own start: 2.5 - 1 = 1.5.
  auto hit = physics->linecast({1, 0, 0}, {2.6f, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
  EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 0}, 10));  // no direction
}

TEST_F(CastTest, HitsSpheresAndTurnedBoxesOnTheirSurface) {
  physics->createCollider(
      {.shape = ShapeDef::sphere(1.0f), .userData = 1, .transform = {.position = {5, 0.6f, 0}}});
  auto hit = physics->raycast({0, 0, 0}, kRight, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.0f - 0.8f, 1e-4f);  // 0.6² + 0.8² = 1
  // The ray meets the sphere at (4.2, 0), and from the centre (5, 0.6) to that point is (-0.8,
  // -0.6), already of unit length.
  EXPECT_NEAR(hit->normal.x, -0.8f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, -0.6f, 1e-4f);
  // A unit cube turned 45 degrees about y shows the ray an edge at sqrt(2) / 2.
  physics->createCollider(
      {.shape = ShapeDef::box({0.5f, 0.5f, 0.5f}),
       .userData = 2,
       .transform = {.position = {0, 0, 5},
                     .rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))}});
  hit = physics->raycast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 2u);
  EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(0.5f), 1e-4f);
  // The ray meets the edge shared by two faces, and either face's normal is a right answer, so the
  // sign of x is left open.
  EXPECT_NEAR(std::fabs(hit->normal.x), std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-4f);
}

TEST_F(CastTest, RayStartingInsideAShapeMissesIt) {
  box({0, 0, 0}, {1, 1, 1}, 1);
  physics->createCollider(
      {.shape = ShapeDef::sphere(1.0f), .userData = 2, .transform = {.position = {0, 0, 5}}});
  ColliderId beyond = box({5, 0, 0}, {0.5f, 0.5f, 0.5f}, 3);
  auto hit = physics->raycast({0, 0, 0}, kRight, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, beyond);
  // From the sphere's centre the ray could only meet the surface from within, one unit away, and
  // that does not count as a hit.
  hit = physics->raycast({0, 0, 5}, {0, 0, 1}, 10);
  EXPECT_FALSE(hit);
}

TEST_F(CastTest, HitsMovedAndRescaledCollidersWhereTheyAreNow) {
  ColliderId b = box({3, 0, 0}, {0.5f, 0.5f, 0.5f});
  physics->setTransform(b, {.position = {0, 0, 3}, .scale = {1, 1, 4}});
  // The box has left the x axis, so a hit here would come from its old pose.
  EXPECT_FALSE(physics->raycast({0, 0, 0}, kRight, 10));
  auto hit = physics->raycast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);  // half depth 0.5 * 4
}

TEST_F(CastTest, AScaleMovedOnlyByRoundingKeepsItsShapeAndChangesThatAddUpRebuildIt) {
  // A turning owner's scale comes back from its world matrix as 1.0000004 or 0.99999994:
  // the shape stays as built. Small steps are measured from the scale the shape was
  // built with, so they cannot creep past a rebuild.
  ColliderId b = box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  const Bounds built = physics->bounds(b);
  for (const float s : {1.0000004f, 0.99999994f, 1.0000036f}) {
    physics->setTransform(b, {.scale = {s, 1, s}});
    EXPECT_EQ(physics->bounds(b).max, built.max) << s;
    // The reported scale is exactly 1 too, so a scale taken as rounding is dropped rather than
    // stored.
    EXPECT_EQ(physics->getTransform(b).scale, glm::vec3(1)) << s;
  }
  float s = 1.0f;
  // One step changes the scale by 2e-6, less than the 3.6e-6 ignored above, but forty add up to
  // about 8e-5. Measured from the previous call instead of the built scale, no step would ever
  // count and the result would stay at 1.
  for (int i = 0; i < 40; ++i) physics->setTransform(b, {.scale = {s *= 1.000002f, 1, 1}});
  const float kept = physics->getTransform(b).scale.x;
  EXPECT_GT(kept, 1.00006f);
  EXPECT_NEAR(kept, s, 1e-5f * s);
  // The bounds must grow by the half extent times the kept change in scale, so the shape and the
  // reported scale agree.
  EXPECT_NEAR(physics->bounds(b).max.x - built.max.x, 0.5f * (kept - 1.0f), 1e-6f);
  physics->setTransform(b, {.position = {0, 0, 3}, .scale = {1, 1, 1.01f}});
  auto hit = physics->raycast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.0f - 0.505f, 1e-4f);
}

TEST_F(CastTest, HitsAStaticTriangleMeshFromAboveOnly) {
  // A 4 x 4 quad at y = 1, its two triangles wound to face up.
  ColliderId ground = physics->createCollider(
      {.shape =
           ShapeDef::mesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2}),
       .userData = 5,
       .transform = {.position = {0, 1, 0}}});
  ASSERT_TRUE(physics->exists(ground));
  // With x equal to z the ray lands on the diagonal the two triangles share, so it must not slip
  // between them.
  auto hit = physics->raycast({0.5f, 5, 0.5f}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 5u);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  // From below the ray meets the triangles' back faces and passes through.
  EXPECT_FALSE(physics->raycast({0.5f, -5, 0.5f}, {0, 1, 0}, 10));
}

TEST_F(CastTest, BadMeshIsRefusedWithALogLine) {
  // The capture has to exist before the call whose message it should hold. The mesh has three
  // vertices, so index 7 is out of range.
  LogCapture log;
  ColliderId bad = physics->createCollider(
      {.shape = ShapeDef::mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7})});
  EXPECT_FALSE(bad.valid());
  EXPECT_TRUE(log.contains("mesh collider"));
}

TEST_F(CastTest, SeesACharacterUnlessItIsTheCaster) {
  floor();
  ColliderId me = physics->createCharacter(
      {.radius = 0.4f, .height = 1.0f, .position = {0, 0.92f, 0}, .userData = 8});
  auto hit = physics->raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, me);
  // The capsule reaches half its cylinder plus its radius above the centre: 0.5 + 0.4 = 0.9.
  EXPECT_NEAR(hit->point.y, 0.92f + 0.9f, 1e-3f);
  hit = physics->raycast({0, 5, 0}, {0, -1, 0}, 10, me);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userData, 999u);  // the floor
}

}  // namespace
}  // namespace engine::test
