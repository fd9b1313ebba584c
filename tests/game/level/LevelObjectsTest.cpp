// The small level objects: followers, course checkpoints, outfits, the forest-level gate,
// the opening scene helper, and the self-removing triggers.

#include <gtest/gtest.h>

#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/services/StandardWorld.h"
#include "game/level/FromLevelSix.h"
#include "game/level/SkinMaterial.h"
#include "game/level/levels.h"
#include "game/vehicles/EnemyAI.h"
#include "game/world/CheckPoint.h"
#include "game/world/change_clothes.h"
#include "game/world/changeclothes.h"
#include "game/world/destroy.h"
#include "game/world/destroyAndpoint.h"
#include "support/LevelFixture.h"

namespace fdtest {
namespace {

// Builds a few objects by hand for each small level component, then either runs frames or reports
// a touch, and checks which objects are active, dressed or gone. Touches bypass physics: touch()
// hands a collider made by body() straight to the trigger's components, so the tag on that
// collider decides the outcome. Tests that loop over cases build a new world for each one, while
// the settings store belongs to the fixture and carries over unless a case overwrites or clears
// it.
class LevelObjectsTest : public LevelFixture {
 protected:
  engine::BoxCollider* body(const std::string& tag, glm::vec3 at = {0, 0, 0}) {
    engine::Object* o = make(tag + "Body");
    o->setTag(tag);
    o->setPosition(at);
    return add<engine::BoxCollider>(o, [](engine::BoxCollider&) {});
  }
  // Calls the handlers at once with no frame in between, so whatever a component does directly in
  // its handler can be checked on the next line.
  static void touch(engine::Object* trigger, engine::Collider& who) {
    for (auto& c : trigger->components()) c->onTriggerEnter(who);
  }
};

TEST_F(LevelObjectsTest, AFollowerWalksOnlyStrictlyBetweenItsDistances) {
  struct Case {
    float distance;
    bool walks;
  };
  engine::Object* mom = make("Mom");
  mom->setTag("Player");
  engine::Object* kid = make("Kid");
  animator(kid, "child");
  auto* agent = add<engine::NavMeshAgent>(kid, [](engine::NavMeshAgent&) {});
  add<game::EnemyAI>(kid, [](game::EnemyAI&) {});
  frame();  // start: finds the mother, the animator and the agent
  // The kid stays at the origin, so the mother's x is the distance. Both limits are exclusive: 2.0
  // and 8.0 stand still, 2.01 and 7.99 walk.
  for (Case c : {Case{2.0f, false}, Case{2.01f, true}, Case{7.99f, true}, Case{8.0f, false},
                 Case{30, false}}) {
    SCOPED_TRACE(c.distance);
    mom->setPosition({c.distance, 0, 0});
    frame();
    EXPECT_EQ(!agent->isStopped, c.walks);
    EXPECT_EQ(kid->get<engine::Animator>()->GetFloat("Walk"), c.walks ? 1.0f : 0.0f);
  }
  EXPECT_TRUE(kid->activeSelf());  // without `off` it never goes
}

TEST_F(LevelObjectsTest, AStandingFollowerWithReplacementsIsSwappedAfterAFifthOfASecond) {
  engine::Object* mom = make("Mom");
  mom->setTag("Player");
  // At 20 the mother is beyond the walking range, so the kid stands still from the start and the
  // wait for the swap can run.
  mom->setPosition({20, 0, 0});
  engine::Object* kid = make("Kid");
  engine::Object* seated = make("Seated", nullptr, false);
  engine::Object* bag = make("Bag", nullptr, false);
  add<game::EnemyAI>(kid, [&](game::EnemyAI& e) {
    e.off = seated;
    e.off2 = bag;
  });
  // The two checks fall at about 0.1 s and 0.3 s, either side of the 0.2 s wait, so that frame
  // rounding cannot decide the result.
  run(0.1);
  EXPECT_TRUE(kid->activeSelf());
  run(0.2);
  EXPECT_FALSE(kid->activeSelf());
  EXPECT_TRUE(seated->activeSelf());
  EXPECT_TRUE(bag->activeSelf());
}

TEST_F(LevelObjectsTest, ACourseCheckpointGoesOnlyWhenPassedByMoreThanFifteenMetres) {
  struct Case {
    float bikeZ;
    bool kept;
  };
  // The checkpoint is at z 0 and the course runs towards negative z. A bike at -15 is exactly 15
  // past it and the checkpoint stays; at -15.01 it goes; at 5 the bike has not reached it yet.
  for (Case c : {Case{-15.0f, true}, Case{-15.01f, false}, Case{5.0f, true}}) {
    SCOPED_TRACE(c.bikeZ);
    // Destroys the old world before the next is built. Assigning the new one directly would
    // construct it while the old world still existed.
    world.reset();
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    engine::Object* bike = make("Bike");
    bike->setTag("bicycle");
    bike->setPosition({0, 0, c.bikeZ});
    engine::Object* cp = make("Checkpoint");
    add<game::CheckPoint>(cp, [](game::CheckPoint&) {});
    run(0.1);
    EXPECT_EQ(w().findPath("/Checkpoint") != nullptr, c.kept);
  }
}

TEST_F(LevelObjectsTest, TouchingACourseCheckpointSoundsOnceAndRaisesTheHook) {
  make("Checkpoint Sound");
  engine::Object* cp = make("Checkpoint");
  auto* k = add<game::CheckPoint>(cp, [](game::CheckPoint&) {});
  int raised = 0;
  // The hook is static and outlives this test, while the callback refers to the local counter. It
  // must be removed by its id at the end, or a later raise would write to a variable that is gone.
  int id = game::CheckPoint::OnCheckPointEnter.add([&] { ++raised; });
  frame();
  // A body tagged Player leaves the checkpoint as it is; only the bicycle sets it off, which the
  // counts of one below confirm.
  touch(cp, *body("Player"));
  EXPECT_TRUE(cp->activeSelf());
  touch(cp, *body("bicycle"));
  EXPECT_FALSE(cp->activeSelf());
  EXPECT_EQ(k->soundsPlayed, 1);
  EXPECT_EQ(raised, 1);
  game::CheckPoint::OnCheckPointEnter.remove(id);
}

TEST_F(LevelObjectsTest, TheChangingRoomDressesInBlueForAnyOutfitButZeroAndTheDisplayOnlyForOne) {
  struct Case {
    int mom;
    const char* changingRoom;
    // The empty string means that the display is left without a material.
    const char* display;
  };
  for (Case c : {Case{0, "MomTopPink", ""}, Case{1, "MomTopBlue", "MomTopBlue"},
                 Case{2, "MomTopBlue", ""}}) {
    SCOPED_TRACE(c.mom);
    world.reset();
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    // Stored before the components get their first frame, so that they find the outfit whenever
    // they read it.
    store.setInt("mom", c.mom);
    engine::Object* player = make("Mother");
    player->setTag("Player");
    engine::Object* top = make("Top", player);
    engine::Object* skirt = make("Skirt", player);
    engine::Object* room = make("ChangingRoom");
    engine::Object* shown = make("Shown", room, false);
    engine::Object* hidden = make("Hidden", room);
    engine::Object* image = make("Image", nullptr, false);
    add<game::changeclothes>(room, [&](game::changeclothes& k) {
      k.top.name = "MomTopPink";
      k.bluetop.name = "MomTopBlue";
      k.Bottom.name = "MomSkirt";
      k.AnimatedImage = image;
    });
    engine::Object* display = make("Display");
    engine::Object* displayTop = make("DisplayTop", display);
    add<game::change_clothes>(display,
                              [](game::change_clothes& k) { k.bluetop.name = "MomTopBlue"; });
    frame();
    // The collider sits on the player object itself, whose children Top and Skirt are the parts to
    // be dressed. The touch also flips the room's own children: the hidden one shows and the shown
    // one hides.
    touch(room, *add<engine::BoxCollider>(player, [](engine::BoxCollider&) {}));
    EXPECT_TRUE(image->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // The picture shows at once but the clothes are checked only after this wait, since dressing
    // is not expected within the touch itself.
    run(1.1);
    ASSERT_NE(top->get<game::SkinMaterial>(), nullptr);
    EXPECT_EQ(top->get<game::SkinMaterial>()->material.name, c.changingRoom);
    EXPECT_EQ(skirt->get<game::SkinMaterial>()->material.name, "MomSkirt");
    auto* d = displayTop->get<game::SkinMaterial>();
    // The display may have no SkinMaterial at all, so a missing one is read as an empty name
    // instead of being dereferenced.
    EXPECT_EQ(d ? d->material.name : "", c.display);
  }
}

TEST_F(LevelObjectsTest, TheDisplaySequenceShowsFirstSecondThirdInTurn) {
  engine::Object* display = make("Display");
  make("DisplayTop", display);
  engine::Object* first = make("First", nullptr, false);
  engine::Object* second = make("Second", nullptr, false);
  engine::Object* third = make("Third", nullptr, false);
  add<game::change_clothes>(display, [&](game::change_clothes& k) {
    k.first = first;
    k.second = second;
    k.third = third;
  });
  // The checks fall at 3.1, 5.1, 7.1 and 11.4 s: first shown, first hidden, second shown, then
  // second hidden with third in its place.
  run(3.1);
  EXPECT_TRUE(first->activeSelf());
  run(2);
  EXPECT_FALSE(first->activeSelf());
  run(2);
  EXPECT_TRUE(second->activeSelf());
  run(4.3);  // each wait ends on the first frame at or after it, so steps run a little late
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(third->activeSelf());
}

TEST_F(LevelObjectsTest, TheForestGateKeepsItsObjectOnlyAboveItsLimit) {
  struct Case {
    int stored;
    bool kept;
  };
  // The limit is 5 and must be exceeded: 5 loses the object and 6 keeps it. The -1 is never
  // stored; it stands for a store without the key.
  for (Case c : {Case{5, false}, Case{6, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    world.reset();
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    // The store outlives the world, so the last case has to clear it or it would still read the 6
    // from the case before.
    if (c.stored >= 0) store.setInt("forestLevelNumber", c.stored);
    else store.deleteAll();
    engine::Object* o = make("Gate");
    add<game::FromLevelSix>(o, [](game::FromLevelSix& f) { f.upperLimit = 5; });
    frame();
    EXPECT_EQ(o->activeSelf(), c.kept);
  }
}

TEST_F(LevelObjectsTest, TheOpeningSceneShowsItsThirdObjectThenHidesTheFirstTwo) {
  engine::Object* hide = make("Hide");
  engine::Object* a = make("A");
  engine::Object* b = make("B");
  engine::Object* c = make("C", nullptr, false);
  add<game::levels>(make("Level"), [&](game::levels& l) {
    l.turnOff = {hide};
    l.cutscene = {a, b, c};
    // With a delay of 2, the third object is up at 2.1 s while the first two are still showing;
    // they are gone by 3.1 s, so the shots overlap for a moment.
    l.time = 2;
  });
  frame();
  EXPECT_FALSE(hide->activeSelf());
  run(2.1);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_TRUE(a->activeSelf());
  run(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(LevelObjectsTest, AnyObjectFiresAPointTriggerWhichThenGoes) {
  engine::Object* next = make("Next", nullptr, false);
  engine::Object* point = make("Point");
  add<game::destroyAndpoint>(point, [&](game::destroyAndpoint& d) { d.nextCube = next; });
  // The tag is one that no other test here uses, to show that the trigger does not look at who
  // touches it.
  touch(point, *body("Traffic"));
  EXPECT_TRUE(next->activeSelf());
  // The next object is active as soon as the touch returns, but the trigger's own removal is
  // looked for only after a frame.
  frame();
  EXPECT_EQ(w().findPath("/Point"), nullptr);
}

TEST_F(LevelObjectsTest, ASelfRemovingObjectGoesItsDelayAfterItsFirstFrame) {
  engine::Object* o = make("Smoke");
  add<game::destroy>(o, [](game::destroy& d) { d.DestroyAfter = 1.0f; });
  // Checked at 0.9 s and 1.1 s, either side of the one-second delay.
  run(0.9);
  EXPECT_NE(w().findPath("/Smoke"), nullptr);
  run(0.2);
  EXPECT_EQ(w().findPath("/Smoke"), nullptr);
}

}  // namespace
}  // namespace fdtest
