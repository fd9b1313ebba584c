// Two Worlds in one process (a test, a preview) keep to themselves: each component reaches
// the systems, the time, the routines and the physics world of its own World.
#include <gtest/gtest.h>

#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/components/physics/Physics.h"
#include "engine/core/Component.h"
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

// Each tick is one frame of the world that runs the routine: count() waits before it adds, so
// starting it alone leaves ticks at 0.
struct Ticker : Component {
  int ticks = 0;
  Routine count() {
    while (true) {
      // This wait hands control back to the world. Without it the endless loop would never return.
      co_await engine::nextFrame();
      ++ticks;
    }
  }
};

class TwoWorlds : public ComponentsTest {
 protected:
  // The preview is declared before its physics system, so it is built first and destroyed last,
  // and the system never outlives the world it refers to. The preview gets physics only.
  TwoWorlds() : preview(standardWorldContext()), previewPhysics(preview) {}
  World preview;
  PhysicsSystem previewPhysics;
};

TEST_F(TwoWorlds, ColliderJoinsThePhysicsSystemOfItsOwnWorld) {
  // The preview's system is the newer one: a collider of the first world must still find
  // its own.
  box("Main", {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(physicsSystem->colliderCount(), 1u);
  EXPECT_EQ(previewPhysics.colliderCount(), 0u);
  Object* o = preview.create("Preview");
  o->addComponent<BoxCollider>()->size = {1, 1, 1};
  EXPECT_EQ(previewPhysics.colliderCount(), 1u);
  EXPECT_EQ(physicsSystem->colliderCount(), 1u);
  EXPECT_EQ(world->system<PhysicsSystem>(), physicsSystem.get());
  EXPECT_EQ(preview.system<PhysicsSystem>(), &previewPhysics);
  EXPECT_EQ(preview.system<NavigationSystem>(), nullptr) << "the preview was given no navigation";
}

TEST_F(TwoWorlds, RoutinesTimeAndFindingStayInTheirWorld) {
  auto* mine = make("Ticker", {0, 0, 0})->addComponent<Ticker>();
  auto* theirs = preview.create("Ticker")->addComponent<Ticker>();
  // Each routine is started through its own component, which decides whose frames wake it.
  mine->startRoutine(mine->count());
  theirs->startRoutine(theirs->count());
  // This advances the fixture's world alone; the preview moves only when preview.frame() is
  // called.
  frames(5);
  EXPECT_EQ(mine->ticks, 5);
  EXPECT_EQ(theirs->ticks, 0) << "the preview's routines wait for the preview's frames";
  EXPECT_EQ(preview.time().frameCount, 0u);
  preview.frame(kStep);
  EXPECT_EQ(theirs->ticks, 1);
  EXPECT_EQ(mine->ticks, 5);
  // Both worlds hold an object with the same name, so a search that reached across worlds could
  // return the wrong one.
  EXPECT_EQ(world->find("Ticker"), &mine->object());
  EXPECT_EQ(preview.find("Ticker"), &theirs->object());
  EXPECT_EQ(&theirs->world(), &preview);
}

TEST_F(TwoWorlds, WithItsOwnPhysicsWorldNeitherWorldSeesTheOthersColliders) {
  // Declared before the world and the system because the system keeps to a plain pointer: locals
  // are destroyed in reverse order, so the service goes last.
  std::unique_ptr<PhysicsService> ownPhysics = makeBulletPhysics();
  World other(standardWorldContext());
  PhysicsSystem otherPhysics(other, ownPhysics.get());
  box("Main", {5, 0, 0}, {1, 1, 1});
  Object* theirs = other.create("Other");
  theirs->local().position = {0, 0, 5};
  theirs->addComponent<BoxCollider>()->size = {1, 1, 1};
  frames(1);
  // frames() does not reach this world, so it needs a frame of its own before the rays are cast.
  other.frame(kStep);
  auto mine = raycast(*world, {0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->object->name(), "Main");
  // The ray is 20 long and the other box stands 5 away, so a miss means the box is absent, not out
  // of range.
  EXPECT_FALSE(raycast(*world, {0, 0, 0}, {0, 0, 1}, 20)) << "the other world's box is not here";
  auto seen = raycast(other, {0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->object, theirs);
  EXPECT_FALSE(raycast(other, {0, 0, 0}, {1, 0, 0}, 20)) << "the main world's box is not there";
}

}  // namespace
}  // namespace engine::test
