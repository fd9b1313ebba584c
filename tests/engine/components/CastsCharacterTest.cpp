// Casts through the components, and the character controller component.
#include <functional>
#include <glm/gtc/constants.hpp>

#include "engine/components/physics/MeshCollider.h"
#include "engine/components/physics/Physics.h"
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

class Casts : public ComponentsTest {};

// On the ray along +x from the origin: the caster at 0, a trigger at 3, a wall at 6.
TEST_F(Casts, SkipTriggersAndTheCasterAndReturnTheNearestSolid) {
  Object* caster = box("Caster", {0.5f, 0, 0}, {0.4f, 1, 1});
  box("Volume", {3, 0, 0}, {1, 2, 2}, true);
  Object* wall = box("Wall", {6.5f, 0, 0}, {1, 3, 3});
  frames(1);
  const Collider* own = caster->get<Collider>();

  auto hit = raycast(*world, {0, 0, 0}, {1, 0, 0}, 20, own);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, wall);
  EXPECT_EQ(hit->collider, wall->get<Collider>());
  EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 6.0f, 1e-3f);

  auto mine = raycast(*world, {-1, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->object, caster);

  EXPECT_FALSE(raycast(*world, {0, 0, 0}, {1, 0, 0}, 5, own))
      << "the wall is beyond the ray's length";
  auto line = linecast(*world, {-1, 0, 0}, {10, 0, 0}, own);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->object, wall);
  EXPECT_NEAR(line->distance, 7.0f, 1e-3f);
}

TEST_F(Casts, DoNotSeeDisabledCollidersOrInactiveObjects) {
  Object* near = box("Near", {3, 0, 0}, {1, 1, 1});
  Object* far = box("Far", {6, 0, 0}, {1, 1, 1});
  near->get<Collider>()->setEnabled(false);
  ASSERT_TRUE(raycast(*world, {0, 0, 0}, {1, 0, 0}, 20));
  EXPECT_EQ(raycast(*world, {0, 0, 0}, {1, 0, 0}, 20)->object, far);
  far->setActive(false);
  EXPECT_FALSE(raycast(*world, {0, 0, 0}, {1, 0, 0}, 20));
}

TEST_F(Casts, FollowAStaticColliderMovedByItsObjectAfterTheNextStep) {
  Object* b = box("Box", {3, 0, 0}, {1, 1, 1});
  b->local().position = {0, 0, 3};
  frames(1);
  EXPECT_FALSE(raycast(*world, {0, 0, -5}, {1, 0, 0}, 20)) << "no longer on the x axis";
  auto hit = raycast(*world, {-5, 0, 3}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, b);
}

// A collider on a child follows whatever moves in its chain of parents: the casts see it
// where the chain puts it after each step, and still where it was while nothing moved.
TEST_F(Casts, FollowAColliderWhoseParentsMoveTurnOrChange) {
  Object* grand = make("Grand", {0, 0, 0});
  Object* parent = make("Parent", {0, 0, 0}, grand);
  Object* b = box("Box", {0, 0, 0}, {1, 1, 1});
  b->setParent(parent);
  b->local().position = {3, 0, 0};
  Object* elsewhere = make("Elsewhere", {0, 0, 10});
  struct Step {
    const char* what;
    std::function<void()> change;
    glm::vec3 from;  // a ray from here along +x hits the box at x = where - 0.5
    float where;
  };
  const Step steps[] = {
      {"nothing moved", [] {}, {-5, 0, 0}, 3},
      {"the parent moved up",
       [&] {
         parent->local().position = {0, 4, 0};
       },
       {-5, 4, 0},
       3},
      {"nothing moved since", [] {}, {-5, 4, 0}, 3},
      {"the grandparent moved along x",
       [&] {
         grand->local().position = {2, 0, 0};
       },
       {-5, 4, 0},
       5},
      {"the parent turned half round",
       [&] { parent->local().rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)); },
       {-5, 4, 0},
       -1},
      {"the parent moved under another object",
       [&] {
         parent->setParent(elsewhere);
         parent->local() = Transform{};
       },
       {-5, 0, 10},
       3},
  };
  for (const Step& s : steps) {
    s.change();
    frames(1);
    auto hit = raycast(*world, s.from, {1, 0, 0}, 40);
    ASSERT_TRUE(hit) << s.what;
    EXPECT_EQ(hit->object, b) << s.what;
    EXPECT_NEAR(hit->point.x, s.where - 0.5f, 1e-3f) << s.what;
  }
}

class Character : public ComponentsTest {
 protected:
  /// Walks along +x with gravity for `n` frames of 1/60 s, as a motor does.
  void walk(CharacterController& c, int n, float speed = 3.0f) {
    float fall = 0;
    for (int i = 0; i < n; ++i) {
      fall -= 9.81f / 60;
      if (c.Move({speed / 60, fall / 60, 0}) & CollisionBelow) fall = -1;
      frames(1, 1.0f / 60);
    }
  }
};

// A 0.25 m step at x = 2, a wall at x = 6: up the step, then stopped by the wall.
TEST_F(Character, WalksUpAStepAndStopsAtAWall) {
  floor();
  box("Step", {4, 0.125f, 0}, {4, 0.25f, 4});
  box("Wall", {6.5f, 1.5f, 0}, {1, 3, 4});
  CharacterController* c = character("Mother", {0, 0, 0});
  walk(*c, 20);
  EXPECT_TRUE(c->isGrounded());
  EXPECT_NEAR(c->object().position().y, 0.0f, 0.05f);
  walk(*c, 140);
  EXPECT_NEAR(c->object().position().y, 0.25f, 0.05f) << "on top of the step";
  EXPECT_NEAR(c->object().position().x, 6.0f - 0.4f, 0.05f) << "against the wall's face at x = 6";
  EXPECT_TRUE(c->collisionFlags() & CollisionSides);
  EXPECT_TRUE(c->isGrounded());
}

TEST_F(Character, AStepHigherThanTheOffsetBlocks) {
  floor();
  box("Ledge", {4, 0.3f, 0}, {4, 0.6f, 4});
  CharacterController* c = character("Mother", {0, 0, 0});
  walk(*c, 120);
  EXPECT_NEAR(c->object().position().y, 0.0f, 0.05f);
  EXPECT_LT(c->object().position().x, 2.0f - 0.35f);
}

// A wedge mesh 8 m long rising 2 m toward +x (a 14 degree ramp), turned a quarter turn.
TEST_F(Character, WalksUpAWedgeMeshRamp) {
  floor();
  Object* ramp = make("Ramp", {6, 1, 0});
  ramp->setEulerAngles({0, 90, 0});
  auto* mesh = ramp->addComponent<MeshCollider>();
  mesh->primitive = "wedge";
  mesh->size = {4, 2, 8};
  mesh->refresh();
  CharacterController* c = character("Mother", {0, 0, 0});
  walk(*c, 60 * 3);
  EXPECT_GT(c->object().position().x, 8.0f);
  float x = c->object().position().x;
  EXPECT_NEAR(c->object().position().y, (x - 2.0f) / 8.0f * 2.0f, 0.15f) << "on the slope";
}

TEST_F(Character, MovingItsObjectTeleportsIt) {
  floor();
  CharacterController* c = character("Mother", {0, 0, 0});
  c->object().local().position = {10, 0, 5};
  c->Move({0, -0.01f, 0});
  EXPECT_NEAR(c->object().position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(c->object().position().z, 5.0f, 1e-3f);
  auto hit = raycast(*world, {10, 5, 5}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, c) << "the character is where its object is";
}

TEST_F(Character, BoundsSpanTheTotalHeightAboveTheFeet) {
  CharacterController* c = character("Mother", {0, 0, 0});
  Bounds b = c->bounds();
  EXPECT_NEAR(b.min.y, 0.0f, 0.03f);
  EXPECT_NEAR(b.max.y, 1.8f, 0.03f);
  EXPECT_NEAR(b.extents().x, 0.4f, 0.03f);
}

}  // namespace
}  // namespace engine::test
