// The task sequence, boxes and the car: what a press of a cube's button does in the
// levels whose tables have an edge.

#include <gtest/gtest.h>

#include "game/level/Level1_script.h"
#include "game/level/Level2_script.h"
#include "game/level/Level3_script.h"
#include "game/level/Level6_script.h"
#include "game/level/Level8_script.h"
#include "support/LevelFixture.h"

namespace fdtest {
namespace {

// Drives level scripts through presses on their cubes and checks the state that follows. Each test
// builds a scene, hangs a script and cubes on the level root, fills the script's fields, and only
// then starts playing. Scenes are numbered from zero, so buildScene(5) goes with Level6_script.
// Later tasks are reached by writing the manager's TaskCounter after the start rather than by
// playing the earlier ones. The box tests need no level script: they call the manager's PickUpBox
// and DropBox, with BoxGrabCount choosing the box and its place.
class TaskSequenceTest : public LevelFixture {
 protected:
  // The setup callback is empty, so the script starts with its fields unset; tests fill them
  // through the returned pointer before startPlaying.
  template <class Script>
  Script* script() {
    return add<Script>(levelRoot, [](Script&) {});
  }
};

TEST_F(TaskSequenceTest, InTheBoxLevelTheButtonOnlyRemovesTheCube) {
  buildScene(0);
  script<game::Level1_script>();
  engine::Object* c = cube("Cube", {2, 6.98f, 2}, 0, true);
  startPlaying();
  engine::LogCapture log;
  interact(c);
  // The removal has two stages: the collider is off as soon as the press returns, while the object
  // is still active and goes within the next 0.1 s.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->get<engine::BoxCollider>()->enabled());
  run(0.1);
  EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(manager->TaskCounter, 0);
  // The text is compared as written, so respelling the message in the game breaks this check.
  EXPECT_EQ(log.count("Eror kyu Aa rha"), 1);
  EXPECT_EQ(motherAnim->currentStateName(), "Idle");
}

TEST_F(TaskSequenceTest, WithoutACurrentTriggerThePressDoesNothing) {
  buildScene(5);
  script<game::Level6_script>();
  startPlaying();
  manager->CheckTaskManager();
  run(0.1);
  EXPECT_EQ(manager->TaskCounter, 0);
}

TEST_F(TaskSequenceTest, SoupTaskTwoWatersAndLightsTheNextCubeInTheSameFrame) {
  buildScene(5);
  auto* s = script<game::Level6_script>();
  engine::Object* cubes[4];
  // The list leaves out the cube of task 0, so the cube of task n sits at index n - 1 and the one
  // to light after it at index n. Here the counter is 2: cubes[1] is pressed, cubes[2] lights and
  // the counter becomes 3.
  for (int k = 0; k < 4; ++k) {
    cubes[k] = cube("C" + std::to_string(k + 1), {float(k), 6.98f, 4}, 0, false);
    s->Level_Checkpoints.push_back(cubes[k]);
  }
  s->VF_checkpoint = make("VF", levelRoot);
  startPlaying();
  manager->TaskCounter = 2;
  cubes[1]->setActive(true);  // the cube of task 2
  interact(cubes[1]);
  // Read after the press and before any frame runs, so the animation is due at exactly this count
  // plus one. The checks below then look at that same frame, which is how a cube lighting one
  // frame late would be caught.
  uint64_t pressedIn = w().time().frameCount;
  ASSERT_TRUE(runUntil([&] { return motherAnim->currentStateName() == "Watering"; }));
  EXPECT_EQ(w().time().frameCount, pressedIn + 1);
  EXPECT_TRUE(cubes[2]->activeSelf());
  EXPECT_EQ(manager->TaskCounter, 3);
  EXPECT_FALSE(cubes[1]->activeSelf());
}

// Task 0 ends after a wait inside the task routine, task 2 without one: either way the next
// cube lights in the frame in which the task ends, never a frame later.
struct TaskEnd {
  // Serves both as the value written to TaskCounter and as the index of the cube that must light
  // next, so it has to stay within 0 to 3, the range of the test's cubes array.
  int task;
  const char* endState;  // the mother's animation once the task has ended
};
// GoogleTest finds this by argument-dependent lookup and prints "task 2" for a failing row instead
// of the raw bytes of the struct.
void PrintTo(const TaskEnd& row, std::ostream* os) { *os << "task " << row.task; }

// The fixture already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class TaskEndTest : public TaskSequenceTest, public ::testing::WithParamInterface<TaskEnd> {};

TEST_P(TaskEndTest, TheNextCubeLightsInTheFrameTheTaskEnds) {
  const TaskEnd row = GetParam();
  buildScene(5);
  auto* s = script<game::Level6_script>();
  s->VF_checkpoint = make("VF", levelRoot);
  s->LightFire = make("LightFire", levelRoot, false);
  // The cube of task 0 stands outside Level_Checkpoints and is active only for that row. With task
  // 0 this cube is pressed and cubes[0] must light; with task 2 cubes[1] is pressed and cubes[2]
  // must light.
  engine::Object* first = cube("C0", {-1, 6.98f, 4}, 0, row.task == 0);
  engine::Object* cubes[4];
  for (int k = 0; k < 4; ++k) {
    cubes[k] = cube("C" + std::to_string(k + 1), {float(k), 6.98f, 4}, 0, false);
    s->Level_Checkpoints.push_back(cubes[k]);
  }
  startPlaying();
  engine::Object* pressed = first;
  if (row.task > 0) {
    manager->TaskCounter = row.task;
    pressed = cubes[row.task - 1];
    pressed->setActive(true);
  }
  interact(pressed);
  // Nothing may run between this wait and the checks below: one more frame would hide a cube that
  // lights late.
  ASSERT_TRUE(runUntil([&] { return motherAnim->currentStateName() == row.endState; }));
  EXPECT_TRUE(cubes[row.task]->activeSelf()) << "frame " << w().time().frameCount;
  EXPECT_EQ(manager->TaskCounter, row.task + 1);
}

INSTANTIATE_TEST_SUITE_P(SoupLevel, TaskEndTest,
                         ::testing::Values(TaskEnd{0, "Stand"}, TaskEnd{2, "Watering"}));

TEST_F(TaskSequenceTest, DestroyingTheLevelScriptMidTaskStopsItsTask) {
  buildScene(5);
  auto* s = script<game::Level6_script>();
  s->VF_checkpoint = make("VF", levelRoot);
  // Kept in a local variable because the script that also refers to it is destroyed before the
  // checks, and s must not be read after that.
  engine::Object* fire = make("LightFire", levelRoot, false);
  s->LightFire = fire;
  engine::Object* first = cube("C0", {-1, 6.98f, 4}, 0, true);
  engine::Object* next = cube("C1", {0, 6.98f, 4}, 0, false);
  s->Level_Checkpoints.push_back(next);
  startPlaying();
  interact(first);
  // Reaching this state shows that the task has begun; destroying the script earlier would prove
  // only that a task never started.
  ASSERT_TRUE(runUntil([&] { return motherAnim->currentStateName() == "InteractHand"; }));
  w().destroy(s);  // the task waits inside the script's routine
  // Comfortably longer than the wait: in the test of the first task the next cube is lit 1.15 s
  // after the press, so a routine that survived the script would have shown itself by now.
  run(2.0);
  EXPECT_FALSE(fire->activeSelf()) << "the rest of the task never ran on the destroyed script";
  EXPECT_FALSE(next->activeSelf());
  EXPECT_EQ(manager->TaskCounter, 0);
}

TEST_F(TaskSequenceTest, TheFirstTaskPlacesTheMotherOnTheSpotAtHerOwnHeight) {
  buildScene(5);
  auto* s = script<game::Level6_script>();
  engine::Object* vf = make("VF", levelRoot);
  // The spot shares x and z with the first cube but differs in height and yaw. A mother who ends
  // at yaw 90 must have taken it from the spot, as the cube has yaw 0, and her y of 7.2 can come
  // from neither the spot (2.0) nor the cube (6.98).
  vf->setPosition({-9, 2.0f, 5});
  vf->setEulerAngles({0, 90, 0});
  s->VF_checkpoint = vf;
  engine::Object* first = cube("C0", {-9, 6.98f, 5}, 0, true);
  engine::Object* second = cube("C1", {-5, 6.98f, 6}, 180, false);
  s->Level_Checkpoints.push_back(second);
  startPlaying();
  mother->setPosition({-8.5f, 7.2f, 4.6f});
  interact(first);
  run(0.05);
  EXPECT_NEAR(mother->position().x, -9, 1e-4);
  EXPECT_NEAR(mother->position().y, 7.2f, 1e-4);
  EXPECT_NEAR(mother->position().z, 5, 1e-4);
  EXPECT_NEAR(mother->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(motherAnim->currentStateName(), "InteractHand");
  run(1.1);
  EXPECT_TRUE(second->activeSelf());
  // The next task places her on the cube just used.
  mother->setPosition({-4.7f, 7.1f, 6.3f});
  interact(second);
  run(0.05);
  EXPECT_NEAR(mother->position().x, -5, 1e-4);
  EXPECT_NEAR(mother->position().y, 7.1f, 1e-4);
  EXPECT_NEAR(mother->position().z, 6, 1e-4);
  EXPECT_NEAR(mother->eulerAngles().y, 180, 1e-3);
}

TEST_F(TaskSequenceTest, TheChildrenStandUpAtTheHouseholdFloorHeight) {
  buildScene(2);
  auto* s = script<game::Level3_script>();
  engine::Object* boy = make("Boy_sleep", levelRoot);
  engine::Object* girl = make("Girl_sleep", levelRoot);
  // The boy starts above the floor and the girl below it, so both directions of the move to 6.98
  // are covered. The boy's pitch of 40 must be cleared while his yaw of 30 is kept.
  boy->setPosition({1, 7.5f, 12});
  boy->setEulerAngles({40, 30, 0});
  girl->setPosition({-1, 6.0f, 12});
  animator(boy, "child");
  animator(girl, "child");
  s->Boy_sleep = boy;
  s->Girl_sleep = girl;
  engine::Object* first = cube("C0", {0, 6.98f, 12}, 0, true);
  startPlaying();
  interact(first);
  run(1.1);
  EXPECT_FLOAT_EQ(boy->position().y, 6.98f);
  EXPECT_FLOAT_EQ(boy->position().x, 1);
  EXPECT_NEAR(boy->eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(boy->eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(boy->get<engine::Animator>()->currentStateName(), "Standup");
  // The children rise one after the other: 1.1 s after the press the boy already stands and the
  // girl has not moved yet. She follows within the next 1.5 s.
  EXPECT_FLOAT_EQ(girl->position().y, 6.0f);
  run(1.5);
  EXPECT_FLOAT_EQ(girl->position().y, 6.98f);
  EXPECT_EQ(girl->get<engine::Animator>()->currentStateName(), "Standup");
}

TEST_F(TaskSequenceTest, AfterTheCartTaskLeavingTheCarKeepsTheCarViewAndRunsTheNextTask) {
  buildScene(1);
  auto* s = script<game::Level2_script>();
  engine::Object* cart = cube("C6", {0, 6.98f, 0}, 0, true);
  engine::Object* last = cube("C7", {3, 6.98f, 0}, 0, false);
  // Only the two entries that matter are filled. The cart task is number 6, so its cube belongs at
  // index 5, and index 6 is the cube that lights next and ends the level.
  s->Level_Checkpoints = {nullptr, nullptr, nullptr, nullptr, nullptr, cart, last};
  s->PlayerCart = make("PlayerCart", levelRoot, false);
  s->DummyCart = make("DummyCart", levelRoot);
  startPlaying();
  manager->TaskCounter = 6;
  interact(cart);
  run(0.1);
  EXPECT_TRUE(manager->NextisLast);
  EXPECT_TRUE(manager->Carrying);
  EXPECT_TRUE(s->PlayerCart->activeSelf());
  EXPECT_TRUE(last->activeSelf());
  // The car reaches the last cube; she leaves the car there.
  manager->DriveCar();
  EXPECT_TRUE(carControls->activeSelf());
  // Makes the last cube the current trigger, so that leaving the car has a task to run. Without a
  // task the views would switch back to the mother, as the next test shows.
  enter(last);
  manager->DriveOutCar();
  EXPECT_TRUE(carControls->activeSelf());
  EXPECT_TRUE(carCam->activeSelf());
  EXPECT_FALSE(mother->activeSelf());
  EXPECT_FALSE(tpCam->activeSelf());
  // Gives the completion time to finish: by then the level is stored under its own key and the
  // panel is up.
  run(2.2);
  EXPECT_EQ(store.getInt("Level2", 0), 1);
  EXPECT_TRUE(complete->activeSelf());
}

TEST_F(TaskSequenceTest, DriveAndLeaveOnlySwitchViewsWhereTheCarRunsNoTask) {
  buildScene(6);
  engine::Object* c = cube("C0", {0, 6.98f, 0}, 0, true);
  startPlaying();
  // She stands at a live cube, so the final checks prove that leaving the car does not use it: the
  // cube stays active and the counter stays 0.
  enter(c);
  manager->DriveOutCar();  // walking already: nothing
  EXPECT_TRUE(mother->activeSelf());
  manager->DriveCar();
  EXPECT_FALSE(mother->activeSelf());
  EXPECT_TRUE(carControls->activeSelf());
  EXPECT_TRUE(carCam->activeSelf());
  EXPECT_FALSE(tpCam->activeSelf());
  manager->DriveCar();  // driving already: nothing
  manager->DriveOutCar();
  run(0.1);
  EXPECT_TRUE(mother->activeSelf());
  EXPECT_FALSE(carControls->activeSelf());
  EXPECT_TRUE(tpCam->activeSelf());
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(manager->TaskCounter, 0);
}

TEST_F(TaskSequenceTest, BedtimePointingSwapsChildrenAndHusbandInOneStep) {
  buildScene(7);
  auto* s = script<game::Level8_script>();
  // Loops over the addresses of the fields, so each assignment writes into the script itself. The
  // objects may share a name because the test reaches them only through these fields.
  for (auto* f : {&s->Boy_standing, &s->Girl_standing, &s->Husband_sit})
    *f = make("awake", levelRoot);
  for (auto* f : {&s->kid_sleep_1, &s->kid_sleep_2, &s->Husband_sleep})
    *f = make("asleep", levelRoot, false);
  engine::Object* c = cube("C2", {0, 6.98f, 0}, 0, true);
  startPlaying();
  manager->TaskCounter = 2;
  interact(c);
  run(1.05);
  EXPECT_EQ(motherAnim->currentStateName(), "Pointing");
  EXPECT_FALSE(s->Boy_standing->activeSelf());
  EXPECT_FALSE(s->Girl_standing->activeSelf());
  EXPECT_FALSE(s->Husband_sit->activeSelf());
  EXPECT_TRUE(s->kid_sleep_1->activeSelf());
  EXPECT_TRUE(s->kid_sleep_2->activeSelf());
  EXPECT_TRUE(s->Husband_sleep->activeSelf());
}

class BoxLevelTest : public LevelFixture {
 protected:
  // Box k, place k and the entries at k in both manager arrays belong together. A place starts
  // inactive with an inactive "Delivered" child and an active "Marker" child. Playing starts last,
  // once the arrays are filled.
  void SetUp() override {
    buildScene(0);
    for (int k = 0; k < 2; ++k) {
      boxes[k] = make("Box" + std::to_string(k));
      places[k] = make("Drop" + std::to_string(k), nullptr, false);
      make("Delivered", places[k], false);
      make("Marker", places[k]);
      manager->BoxesPickedArray.push_back(boxes[k]);
      manager->BoxesDropedArray.push_back(places[k]);
    }
    manager->Player_Box = make("InArms", mother, false);
    startPlaying();
  }
  // Each wait of 0.9 s covers one animation: a box is not yet carried 0.7 s after the pick-up but
  // is by 0.9 s, so a shorter first wait would drop with empty arms.
  void deliver(int k) {
    manager->BoxGrabCount = k;
    manager->PickUpBox();
    run(0.9);
    manager->DropBox();
    run(0.9);
  }
  engine::Object* boxes[2];
  engine::Object* places[2];
};

TEST_F(BoxLevelTest, ABoxIsCarriedFromTheEndOfThePickUpToTheStartOfTheDrop) {
  manager->BoxGrabCount = 1;
  manager->PickUpBox();
  EXPECT_EQ(motherAnim->currentStateName(), "PickupBox");
  run(0.7);
  EXPECT_FALSE(manager->Carrying);
  run(0.2);
  EXPECT_TRUE(manager->Carrying);
  EXPECT_FALSE(boxes[1]->activeSelf());
  EXPECT_TRUE(places[1]->activeSelf());
  manager->DropBox();
  EXPECT_FALSE(manager->Carrying);
  run(0.9);
  EXPECT_FALSE(places[1]->activeSelf());
  // The leading slash looks for the object at the top of the scene. It was made as a child of the
  // place, which is inactive by now and would hide it, so it must have been moved out to stay
  // visible.
  engine::Object* delivered = w().findPath("/Delivered");
  ASSERT_NE(delivered, nullptr);
  EXPECT_TRUE(delivered->activeInHierarchy());
}

TEST_F(BoxLevelTest, TwoDeliveriesCompleteTheLevelOnce) {
  engine::LogCapture log;
  deliver(0);
  EXPECT_FALSE(store.hasKey("Level1"));
  deliver(1);
  // The result is stored as soon as the second delivery is over, before the panel appears. "Level
  // Complete" is logged at this stage and "levelcomplete" by the time the panel shows, so the two
  // messages are counted separately.
  EXPECT_EQ(store.getInt("Level1", 0), 1);
  EXPECT_EQ(log.count("Level Complete"), 1);
  run(2.2);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_EQ(log.count("levelcomplete"), 1);
  EXPECT_EQ(log.count("delivered"), 2);
  manager->ObjectivesOk();
  deliver(0);  // that place has had its box: nothing more counts
  run(2.2);
  EXPECT_EQ(manager->BoxDropCount, 2);
  EXPECT_EQ(log.count("levelcomplete"), 1);
}

// What the player presses, in order: a pick-up of box 0 or 1, a drop (followed by a
// tenth of a second), or a pause of a second that lets an animation end.
enum class Press { Pick0, Pick1, Drop, Pause };

struct DropCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::vector<Press> presses;
  int deliveries;
  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class BoxDropTest : public BoxLevelTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(BoxDropTest, OnlyABoxInHerArmsIsDeliveredAndOnlyToAWaitingPlace) {
  engine::LogCapture log;
  // The pick-ups let no time pass, so a case needs a Pause before its Drop to have the box in her
  // arms. After a Drop only 0.1 s passes, so a second Drop arrives soon after the first.
  for (Press p : GetParam().presses) {
    switch (p) {
      case Press::Pick0:
        manager->BoxGrabCount = 0, manager->PickUpBox();
        break;
      case Press::Pick1:
        manager->BoxGrabCount = 1, manager->PickUpBox();
        break;
      case Press::Drop:
        manager->DropBox(), run(0.1);
        break;
      case Press::Pause:
        run(1.0);
        break;
    }
  }
  // Outlasts the roughly two seconds the panel needs, so a completion that should not have
  // happened would be visible too.
  run(2.5);
  EXPECT_EQ(manager->BoxDropCount, GetParam().deliveries);
  EXPECT_EQ(log.count("delivered"), GetParam().deliveries);
  const bool done = GetParam().deliveries == 2;
  EXPECT_EQ(log.count("Level Complete"), done ? 1 : 0);
  EXPECT_EQ(store.hasKey("Level1"), done);
  EXPECT_EQ(complete->activeSelf(), done);
}

using P = Press;
// The repeated box shows the rule: box 0 goes to place 0 twice, but the place counts once, so the
// total is 1 and the level stays open. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxDropTest,
    ::testing::Values(
        DropCase{
            "DropPressedTwiceAfterOnePickUp", {P::Pick0, P::Pause, P::Drop, P::Drop, P::Pause}, 1},
        DropCase{"DropWithEmptyArms", {P::Drop, P::Pause, P::Drop, P::Pause}, 0},
        DropCase{"BoxAgainToAPlaceThatHadItsBox",
                 {P::Pick0, P::Pause, P::Drop, P::Pause, P::Pick0, P::Pause, P::Drop, P::Pause},
                 1},
        DropCase{
            "BothBoxesEachToItsPlace",
            {P::Pick0, P::Pause, P::Drop, P::Drop, P::Pause, P::Pick1, P::Pause, P::Drop, P::Pause},
            2}),
    [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace fdtest
