// The mother's movement: input relative to the camera, steering, speed factors,
// animation parameters, and the one level completion.
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/state/StoredKeys.h"
#include "support/MotherFixture.h"

namespace game::test {
namespace {

using engine::Key;

// Feeds keys, stick values and scene input to the mother's movement and reads back the animator,
// the speed factor and the motor's target direction. Input passes through the camera's heading to
// a direction, and the motor then moves her over the following frames, so tests step a few frames
// for parameters and a hundred or so for positions. Frames here are 1/60 s. Completion adds
// trigger boxes tagged "complete" and follows the level's end through the log, the panel and the
// store.
class Movement : public MotherTest {
 protected:
  Movement() { makeMother({0, 0, 0}); }
  // Keys stay down until a test releases them, so later frames see them as held.
  void hold(std::initializer_list<Key> keys) {
    for (Key k : keys) input.setKey(k, true);
  }
};

// At rest the speed factor settles at 0.05 and not at 0; she stays in place because the target
// direction is zero.
TEST_F(Movement, WithoutInputSheStandsStill) {
  run(30);
  EXPECT_FLOAT_EQ(anim->GetFloat("Walk"), 0.0f);
  EXPECT_FALSE(anim->GetBool("Run"));
  EXPECT_FALSE(anim->GetBool("CarryingWalk"));
  EXPECT_FLOAT_EQ(movement->speed, 0.05f);
  EXPECT_EQ(motor->targetDirection, glm::vec3(0.0f));
  EXPECT_NEAR(mother->position().z, 0.0f, 1e-4f);
}

// One row of input and expected results; the name also becomes the name of the generated test.
struct Case {
  const char* name;
  bool shift, carrying;
  float walk;
  bool run, carryingWalk;
  float speed;
};

class Keys : public Movement, public ::testing::WithParamInterface<Case> {};

TEST_P(Keys, ChooseTheAnimationAndTheSpeedFactor) {
  const Case& c = GetParam();
  manager->Carrying = c.carrying;
  hold({Key::W});
  if (c.shift) hold({Key::LeftShift});
  run(3);
  EXPECT_FLOAT_EQ(anim->GetFloat("Walk"), c.walk);
  EXPECT_EQ(anim->GetBool("Run"), c.run);
  EXPECT_EQ(anim->GetBool("CarryingWalk"), c.carryingWalk);
  EXPECT_FLOAT_EQ(movement->speed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Movement, Keys,
                         ::testing::Values(Case{"Walk", false, false, 0.5f, false, false, 0.2f},
                                           Case{"Run", true, false, 0.0f, true, false, 0.8f},
                                           Case{"CarryRun", true, true, 0.0f, false, true, 0.8f},
                                           Case{"CarryWalk", false, true, 0.5f, false, false,
                                                0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, TheStickRunsHerWhereTheKeyboardAloneWalks) {
  // The on-screen joystick, a controller or a script feed the stick values: she runs.
  input.setAxisSource(engine::AxisSource::Joystick, "Vertical", 0.6f);
  // No Shift is held: a stick value of 0.6 alone is enough for running and the factor of 0.8.
  run(3);
  EXPECT_TRUE(anim->GetBool("Run"));
  EXPECT_FLOAT_EQ(movement->speed, 0.8f);
  manager->Carrying = true;
  run(2);
  EXPECT_TRUE(anim->GetBool("CarryingWalk"));
  EXPECT_NE(anim->currentStateName(), "CarryingStand") << "moving with the stick is not standing";
}

// Ten times the factor of 0.2 is a target speed of 2. Two seconds at that speed would be 4 units,
// so the limit of 3 leaves room for speeding up.
TEST_F(Movement, HoldingWWalksForwardOfTheCameraAtTenTimesTheSpeedFactor) {
  hold({Key::W});
  run(120);
  EXPECT_NEAR(glm::length(motor->targetDirection), 10 * 0.2f, 1e-3f);
  EXPECT_NEAR(motor->targetDirection.z, 2.0f, 1e-3f) << "the camera looks along +z";
  EXPECT_GT(mother->position().z, 3.0f);
  EXPECT_NEAR(mother->position().x, 0.0f, 1e-3f);
}

// Only the camera's heading counts. Its downward tilt of 20 degrees must not shorten the
// direction, which still has its full length of 2 along +x.
TEST_F(Movement, InputFollowsTheCameraHeading) {
  camera->setEulerAngles({20, 90, 0});  // looking along +x, tipped down
  hold({Key::W});
  run(120);
  EXPECT_NEAR(motor->targetDirection.x, 2.0f, 1e-2f);
  EXPECT_NEAR(motor->targetDirection.z, 0.0f, 1e-2f);
  EXPECT_NEAR(mother->forward().x, 1.0f, 1e-2f) << "she turned toward where she goes";
}

// Speed depends on how far she already faces the wanted direction. She is first turned toward +x,
// so A asks for the exact opposite and the first frame gives less than 0.3 of the usual 2.
TEST_F(Movement, InputBehindHerGivesNearlyNoSpeedUntilSheHasTurned) {
  input.setKey(Key::D, true);  // settle the speed factor at 0.2 facing +x
  run(120);
  input.setKey(Key::D, false);
  hold({Key::A});
  run(1);
  EXPECT_LT(glm::length(motor->targetDirection), 0.15f * 2.0f);
  run(90);
  EXPECT_NEAR(glm::length(motor->targetDirection), 2.0f, 1e-2f);
  EXPECT_NEAR(mother->forward().x, -1.0f, 1e-2f);
}

// Holding W does not count as moving for this check, unlike the stick. The state is started again
// each frame, so its time never gets past the beginning.
TEST_F(Movement, CarryingAndNotMovingShowsCarryingStandEveryFrameEvenWithKeysHeld) {
  manager->Carrying = true;
  hold({Key::W});
  for (int i = 0; i < 30; ++i) {
    run(1);
    ASSERT_EQ(anim->currentStateName(), "CarryingStand") << "frame " << i;
    ASSERT_LT(anim->normalizedTime(), 0.05f) << "played afresh each frame";
  }
}

// The scene moves her by writing the field directly, with no key or stick involved, and this makes
// her run just as the stick does.
TEST_F(Movement, SceneInputCountsAsMovingAndRuns) {
  movement->Vertical = 1;
  run(60);
  EXPECT_TRUE(anim->GetBool("Run"));
  EXPECT_FLOAT_EQ(movement->speed, 0.8f);
  EXPECT_GT(mother->position().z, 2.0f);
}

TEST_F(Movement, JumpAsksTheMotorWithTheJumpSpeed) {
  run(5);
  movement->Jump();
  // The value is read without a frame in between, before gravity could change it.
  EXPECT_FLOAT_EQ(motor->fallVelocity, 20.0f);
}

TEST_F(Movement, FinishedMovementWaitsForEightyPercentOfTheState) {
  run(2);
  anim->Play("GrabItem");
  movement->finishedMovement = false;
  // Half of the state is below the 80 percent needed, so the call leaves the flag alone. The 20
  // frames after it bring the total to 50, about 0.83 s, and the next call sets it.
  run(30);  // 0.5 s of a 1 s state
  movement->FinishedMovement();
  EXPECT_FALSE(movement->finishedMovement);
  run(20);
  movement->FinishedMovement();
  EXPECT_TRUE(movement->finishedMovement);
  anim->Play("Stand");
  movement->finishedMovement = false;
  run(120);
  movement->FinishedMovement();
  EXPECT_FALSE(movement->finishedMovement) << "Stand never counts";
}

class Completion : public Movement {
 protected:
  engine::Object* goal(const std::string& name, glm::vec3 at) {
    // The box is 2 high and its centre is raised by 1, so its lower side lies at the given height,
    // where she stands.
    engine::Object* g = box(name, at + glm::vec3(0, 1, 0), {2, 2, 2}, true);
    g->setTag("complete");
    return g;
  }
  engine::LogCapture logs;
};

// She starts inside the first door and is later put into the second. Two log lines differ only in
// case: one comes at the contact, the other when the level is completed, and each must appear
// exactly once. Finishing selected level 2 stores 3 as the reached level.
TEST_F(Completion, ASecondCompleteTriggerDoesNothing) {
  store.setInt(keys::SelectedLevel, 2);
  store.setInt(keys::Level, 1);
  engine::Object* gift = make("Gift", {5, 0, 5});
  movement->gift = gift;
  goal("Door", {0, 0, 0});
  goal("Door2", {10, 0, 0});
  run(2);
  EXPECT_EQ(logs.count("LevelComplete"), 1);
  EXPECT_FALSE(movement->check);
  EXPECT_FALSE(gift->activeSelf());
  mother->local().position = {10, 0, 0};
  run(90);
  EXPECT_EQ(logs.count("LevelComplete"), 1);
  EXPECT_EQ(logs.count("levelcomplete"), 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(world->time().timeScale, 0.0f);
  EXPECT_EQ(store.getInt(keys::Level), 3);
}

TEST_F(Completion, CookingShowsItsChildAndCompletesFiveSecondsLater) {
  engine::Object* stove = goal("cooking", {0, 0, 0});
  engine::Object* pan = make("Pan", {0, 0, 0}, stove);
  pan->setActive(false);
  run(2);
  EXPECT_TRUE(pan->activeSelf());
  // The clock is read just after the contact, so the measured delay may be a frame or two short;
  // the tolerance of 0.05 s is three frames. The limit of 10 s ends the loop if the completion
  // never comes.
  double contact = world->time().time;
  while (!logs.contains("levelcomplete") && world->time().time < contact + 10) run(1);
  EXPECT_NEAR(world->time().time - contact, 5.0, 0.05);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Completion, AGiftIsDestroyedByDestroyGift) {
  engine::Object* gift = make("Gift", {5, 0, 5});
  movement->gift = gift;
  movement->DestroyGift();
  run(1);
  EXPECT_FALSE(movement->gift);
  // The first call has emptied the handle, so a second one must cope with no gift.
  movement->DestroyGift();  // nothing left to destroy
}

}  // namespace
}  // namespace game::test
