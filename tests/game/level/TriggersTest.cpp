// The checkpoint cubes and the interaction triggers of the household levels.

#include <gtest/gtest.h>

#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/services/StandardWorld.h"
#include "game/level/Level4_script.h"
#include "game/vehicles/EnemyAI.h"
#include "game/world/CheckInScript.h"
#include "game/world/HusbandIntoCar.h"
#include "game/world/Intertact_time.h"
#include "game/world/OpenDoor.h"
#include "game/world/wakeupkidsbutton.h"
#include "support/LevelFixture.h"

namespace fdtest {
namespace {

// Checks how trigger volumes react to a body by calling their callbacks directly, without moving
// anything through physics. A test builds a household scene, adds the trigger component with its
// references, starts playing and then touches the trigger with the mother's collider or with a
// body made for one tag. Results are read from the manager, from the buttons and from which
// objects are still active. Most outcomes depend on the body's tag or on what the manager holds at
// that moment, so tests set both before the touch.
class TriggersTest : public LevelFixture {
 protected:
  /// An object with a collider, to touch triggers with.
  engine::BoxCollider* body(const std::string& tag) {
    engine::Object* o = make(tag + "Body");
    o->setTag(tag);
    return add<engine::BoxCollider>(o, [](engine::BoxCollider&) {});
  }
  // Calls every component of the object without looking at positions or at whether the object and
  // its components are active, so a test must itself make sure that the touch makes sense.
  static void touch(engine::Object* trigger, engine::Collider& who) {
    for (auto& c : trigger->components()) c->onTriggerEnter(who);
  }
};

TEST_F(TriggersTest, EnteringCubeAThenBThenLeavingAClearsTheTriggerAndKeepsBsButton) {
  buildScene(5);
  engine::Object* a = cube("A", {0, 6.98f, 0}, 0, true);
  engine::Object* b = cube("B", {1, 6.98f, 0}, 0, true);
  startPlaying();
  enter(a);
  EXPECT_EQ(manager->CurrentTrigger.get(), a);
  enter(b);
  EXPECT_EQ(manager->CurrentTrigger.get(), b);
  leave(a);
  // The manager has one trigger slot, which A's leaving empties although B was in it. The buttons
  // belong to the cubes, so B's stays up.
  EXPECT_EQ(manager->CurrentTrigger.get(), nullptr);
  EXPECT_FALSE(a->get<game::CheckpointCube>()->InteractButton->activeSelf());
  EXPECT_TRUE(b->get<game::CheckpointCube>()->InteractButton->activeSelf());
}

TEST_F(TriggersTest, OnlyThePlayerTagCountsAtACube) {
  buildScene(5);
  engine::Object* a = cube("A", {0, 6.98f, 0}, 0, true);
  startPlaying();
  touch(a, *body("bicycle"));
  EXPECT_EQ(manager->CurrentTrigger.get(), nullptr);
  EXPECT_FALSE(a->get<game::CheckpointCube>()->InteractButton->activeSelf());
}

TEST_F(TriggersTest, TheDoorPairIsRemovedTogetherAndPlaysOnceOnBothLeaves) {
  buildScene(7);
  engine::Object* leaf1 = make("Leaf1");
  engine::Object* leaf2 = make("Leaf2");
  engine::Animator* a1 = animator(leaf1, "door");
  engine::Animator* a2 = animator(leaf2, "door");
  // Both spots are made before either gets its component, because each needs a reference to the
  // other. They also share the two leaf animators, and only the inner one opens from inside.
  engine::Object* inside = make("DoorInside");
  engine::Object* outside = make("DoorOutside");
  add<game::OpenDoor>(inside, [&](game::OpenDoor& d) {
    d.Door1_Anim = a1;
    d.Door2_Anim = a2;
    d.openFromInside = true;
    d.other_door = outside;
  });
  add<game::OpenDoor>(outside, [&](game::OpenDoor& d) {
    d.Door1_Anim = a1;
    d.Door2_Anim = a2;
    d.other_door = inside;
  });
  startPlaying();
  touch(inside, *motherBox);
  EXPECT_EQ(a1->currentStateName(), "OpenfromInside");
  EXPECT_EQ(a2->currentStateName(), "OpenfromInside");
  // One touch removes both spots, so walking on through the doorway cannot start the animation a
  // second time from the other side.
  EXPECT_FALSE(inside->activeSelf());
  EXPECT_FALSE(outside->activeSelf());
}

TEST_F(TriggersTest, APickUpSpotIgnoresACarryingMotherWhileADropSpotAlwaysSelects) {
  buildScene(0);
  engine::Object* pickBtn = make("Pick", canvas, false);
  engine::Object* dropBtn = make("Drop", canvas, false);
  engine::Object* pick = make("PickSpot");
  pick->setTag("_Pick");
  add<game::Intertact_time>(pick, [&](game::Intertact_time& t) {
    t.btn = pickBtn;
    // An index of 1 differs from the initial BoxGrabCount of 0, so the checks can tell a spot that
    // selected its box from one that did nothing.
    t.index = 1;
  });
  engine::Object* drop = make("DropSpot");
  drop->setTag("_Drop");
  add<game::Intertact_time>(drop, [&](game::Intertact_time& t) {
    t.btn = dropBtn;
    t.index = 1;
  });
  startPlaying();
  manager->Carrying = true;
  touch(pick, *motherBox);
  EXPECT_FALSE(pickBtn->activeSelf());
  EXPECT_EQ(manager->BoxGrabCount, 0);
  touch(drop, *motherBox);
  EXPECT_TRUE(dropBtn->activeSelf());
  EXPECT_EQ(manager->BoxGrabCount, 1);
  manager->Carrying = false;
  // Puts back the value the drop spot has just changed; otherwise the last selection check would
  // pass without the pick spot doing anything.
  manager->BoxGrabCount = 0;
  touch(pick, *motherBox);
  EXPECT_TRUE(pickBtn->activeSelf());
  EXPECT_EQ(manager->BoxGrabCount, 1);
  for (auto& c : pick->components()) c->onTriggerExit(*motherBox);
  EXPECT_FALSE(pickBtn->activeSelf());
}

TEST_F(TriggersTest, TheWakeUpButtonShowsWhileStayingAndHidesOnLeaving) {
  buildScene(2);
  engine::Object* btn = make("WakeBtn", canvas, false);
  engine::Object* volume = make("WakeVolume");
  add<game::wakeupkidsbutton>(volume, [&](game::wakeupkidsbutton& t) { t.button = btn; });
  engine::Object* child = make("Kid");
  // Neither the volume nor the manager is given the child, so this tag is the link the test
  // provides for waking it.
  child->setTag("wakeup");
  engine::Animator* kid = animator(child, "child");
  startPlaying();
  for (auto& c : volume->components()) c->onTriggerStay(*motherBox);
  EXPECT_TRUE(btn->activeSelf());
  manager->wakupeveryone();
  EXPECT_TRUE(kid->GetBool("wakeup"));
  for (auto& c : volume->components()) c->onTriggerExit(*motherBox);
  EXPECT_FALSE(btn->activeSelf());
}

TEST_F(TriggersTest, ArrivingPolicemenCountAcrossTheRunAndShowTheNextOne) {
  buildScene(0);
  engine::Object* point = make("CheckIn");
  std::vector<engine::Object*> police;
  auto* checkIn = add<game::CheckInScript>(point, [&](game::CheckInScript& s) {
    for (int k = 0; k < 3; ++k) {
      police.push_back(make("Police" + std::to_string(k)));
      s.policemen.push_back(police.back());
    }
  });
  (void)checkIn;
  // Checked before playing starts: adding the component is already enough to hide the policemen in
  // its list.
  for (auto* p : police) EXPECT_FALSE(p->activeSelf());
  startPlaying();
  engine::LogCapture log;
  // Handles turn false once their object is gone, whereas plain pointers would dangle and could
  // not be tested after the removal.
  std::vector<engine::Handle<engine::Object>> arrivals;
  for (int k = 0; k < 3; ++k) {
    engine::BoxCollider* cop = body("Policeman");
    arrivals.emplace_back(&cop->object());
    touch(point, *cop);
  }
  // The count is read through the class and not from the component, so 3 is right only if it stood
  // at 0 when this test began.
  EXPECT_EQ(game::GameConstant::policeCountOnPoint, 3);
  EXPECT_TRUE(police[0]->activeSelf());
  EXPECT_TRUE(police[1]->activeSelf());
  EXPECT_FALSE(police[2]->activeSelf());  // index 3 is not less than 3
  EXPECT_TRUE(log.contains(" sub Total count is :  3"));
  frame();
  for (auto& a : arrivals) EXPECT_FALSE(a) << "an arriving policeman is removed";
  // Raising the event with 1 hides the policeman at index 0, so the number must not be read as a
  // list index.
  game::CheckInScript::DisablePoliceMan.raise(1);
  EXPECT_FALSE(police[0]->activeSelf());
}

TEST_F(TriggersTest, InTheSchoolRunTheCarTriggerReactsOnlyToWalkEnd) {
  struct Case {
    int level;
    const char* tag;
    bool gone;
    bool carUiShown;
  };
  // The same component reacts to one tag in each scene. In scene 4 only "WalkEND" removes the
  // member, and the car buttons stay hidden; in scene 3 only "Player" does, and the car buttons
  // appear.
  for (Case c : {Case{4, "Player", false, false}, Case{4, "WalkEND", true, false},
                 Case{3, "WalkEND", false, false}, Case{3, "Player", true, true}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.tag);
    // The old world is destroyed before the next is built. The assignment alone would construct
    // the new one first, and two worlds would exist for a moment.
    world.reset();
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    buildScene(c.level);
    engine::Object* member = make("Member");
    add<game::HusbandIntoCar>(member, [](game::HusbandIntoCar&) {});
    startPlaying();
    touch(member, *body(c.tag));
    EXPECT_EQ(!member->activeSelf(), c.gone);
    EXPECT_EQ(carUI->activeSelf(), c.carUiShown);
  }
}

TEST_F(TriggersTest, SendingTheHusbandOffSwitchesOnHisFollowerCarTriggerAndTriggerVolume) {
  buildScene(3);
  auto* s = add<game::Level4_script>(levelRoot, [](game::Level4_script&) {});
  engine::Object* husband = make("Husband", levelRoot);
  // The follower, the agent and the car trigger all start disabled, so finding them enabled at the
  // end proves that the task switched them on.
  auto* ai = add<game::EnemyAI>(husband, [](game::EnemyAI& e) { e.setEnabled(false); });
  auto* agent =
      add<engine::NavMeshAgent>(husband, [](engine::NavMeshAgent& a) { a.setEnabled(false); });
  auto* intoCar =
      add<game::HusbandIntoCar>(husband, [](game::HusbandIntoCar& h) { h.setEnabled(false); });
  auto* box = add<engine::BoxCollider>(husband, [](engine::BoxCollider&) {});
  s->Husband = husband;
  engine::Object* c = cube("C1", {0, 6.98f, 0}, 0, true);
  // Shown beforehand for the same reason: the final check means something only if the task had to
  // hide it.
  carUI->setActive(true);
  startPlaying();
  manager->TaskCounter = 1;
  interact(c);
  run(0.1);
  EXPECT_TRUE(ai->enabled());
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(intoCar->enabled());
  EXPECT_TRUE(box->isTrigger);
  EXPECT_FALSE(carUI->activeSelf());
}

}  // namespace
}  // namespace fdtest
