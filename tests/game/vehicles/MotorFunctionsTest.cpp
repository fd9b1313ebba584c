// The character motor on the real character controller and ground ray.
#include "support/MotherFixture.h"

namespace game::test {
namespace {

// Gives the motor a target or a jump, steps frames and checks its velocities, its ground flag and
// the character's position. Horizontal motion approaches the target set by Move a share per frame,
// while the vertical speed is kept apart in fallVelocity and copied into moveDirection.y. Gravity
// changes that speed in the air but not on the ground. Several tests first run a few frames so
// that the character has settled before they act.
class Motor : public MotherTest {};

TEST_F(Motor, AtFramesOfATenthOfASecondTheVelocityReachesTheTargetAtOnce) {
  makeMother({0, 0, 0}, false);
  run(2);
  motor->Move({5, 7, -3});
  run(1, 0.1f);
  EXPECT_FLOAT_EQ(motor->moveDirection.x, 5.0f);
  EXPECT_FLOAT_EQ(motor->moveDirection.z, -3.0f);
  EXPECT_FLOAT_EQ(motor->moveDirection.y, motor->fallVelocity)
      << "y mirrors the fall, not the target";
}

TEST_F(Motor, AtSixtyFramesASecondItCoversASixthOfTheDifferencePerFrame) {
  makeMother({0, 0, 0}, false);
  run(2);
  motor->Move({6, 0, 0});
  run(1);
  EXPECT_NEAR(motor->moveDirection.x, 1.0f, 1e-4f);
  run(1);
  // A sixth of what is left, not of the whole: after 1 of 6 the rest is 5, so the second frame
  // adds 5/6 and gives about 1.833.
  EXPECT_NEAR(motor->moveDirection.x, 1.0f + 5.0f / 6.0f, 1e-4f);
}

TEST_F(Motor, JumpsOnlyOnTheGroundAndGravityTakesNinetyPerSecond) {
  makeMother({0, 0, 0}, false);
  run(5);
  ASSERT_TRUE(motor->isGrounded);
  motor->jump(20);
  EXPECT_FLOAT_EQ(motor->fallVelocity, 20.0f);
  // Three frames carry the character clear of the small gap that still counts as ground.
  run(3);
  ASSERT_FALSE(motor->isGrounded);
  float v = motor->fallVelocity;
  motor->jump(20);
  EXPECT_FLOAT_EQ(motor->fallVelocity, v) << "no jump in the air";
  run(1);
  EXPECT_NEAR(motor->fallVelocity, v - 90.0f / 60, 1e-3f);
  for (int i = 0; i < 120 && !(motor->isGrounded && motor->fallVelocity < 0); ++i) run(1);
  EXPECT_TRUE(motor->isGrounded);
  EXPECT_NEAR(mother->position().y, 0.0f, 0.05f);
}

// Landing keeps the vertical velocity; walking off a ledge starts the fall from it.
TEST_F(Motor, AFallFromALedgeStartsAtTheVelocityStoredAtLanding) {
  // The ledge is 2 high with its top at y = 2, where the character starts, and its edge lies 2
  // units away along x.
  box("Ledge", {0, 1, 0}, {4, 2, 4});
  makeMother({0, 2, 0}, false);
  run(5);
  motor->jump(20);
  // Right after the jump isGrounded can still be true, so a negative fallVelocity is also required
  // to tell the landing from the take-off. The cap of 120 frames keeps a failed landing from
  // looping forever.
  for (int i = 0; i < 120 && !(motor->isGrounded && motor->fallVelocity < 0); ++i) run(1);
  ASSERT_TRUE(motor->isGrounded);
  float landed = motor->fallVelocity;
  EXPECT_LT(landed, -10.0f);
  run(10);
  EXPECT_FLOAT_EQ(motor->fallVelocity, landed) << "kept on the ground";
  motor->Move({6, 0, 0});
  int airborne = -1;
  for (int i = 0; i < 120 && airborne < 0; ++i) {
    run(1);
    if (!motor->isGrounded) airborne = i;
  }
  ASSERT_GE(airborne, 0);
  // In the first airborne frame gravity takes 90 / 60 = 1.5 from the stored landing speed; the
  // fall does not begin at zero.
  EXPECT_NEAR(motor->fallVelocity, landed - 90.0f / 60, 1e-3f);
}

TEST_F(Motor, StopHaltsTheHorizontalMotionButNotAFall) {
  makeMother({0, 10, 0}, false);
  motor->Move({4, 0, 4});
  run(10);
  ASSERT_FALSE(motor->isGrounded);
  float v = motor->fallVelocity;
  motor->Stop();
  // The y part becomes zero here as well, although fallVelocity keeps its value and goes on
  // driving the fall in the next frame.
  EXPECT_EQ(motor->moveDirection, glm::vec3(0.0f));
  EXPECT_EQ(motor->targetDirection, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(motor->fallVelocity, v);
  float x = mother->position().x;
  run(1);
  EXPECT_LT(motor->fallVelocity, v);
  EXPECT_NEAR(mother->position().x, x, 1e-4f);
}

struct Hover {
  float height;
  bool grounded;
};

class Hovering : public Motor, public ::testing::WithParamInterface<Hover> {};

TEST_P(Hovering, UnderATenthOfAUnitCountsAsGround) {
  makeMother({0, GetParam().height, 0}, false);
  run(1);
  EXPECT_EQ(motor->isGrounded, GetParam().grounded);
  // The same figure is expected at every height in the table, so this is the reference length and
  // not the measured gap.
  EXPECT_NEAR(motor->distanceToGround, 0.9f, 0.03f) << "half the collider's height";
  if (GetParam().grounded) {
    run(30);
    EXPECT_FLOAT_EQ(motor->fallVelocity, 0.0f) << "no gravity while hovering on ground";
    EXPECT_NEAR(mother->position().y, GetParam().height, 1e-4f);
  }
}

// 0.09 and 0.15 lie on either side of the 0.1 limit.
INSTANTIATE_TEST_SUITE_P(Ground, Hovering,
                         ::testing::Values(Hover{0.0f, true}, Hover{0.05f, true},
                                           Hover{0.09f, true}, Hover{0.15f, false},
                                           Hover{1.0f, false}));

}  // namespace
}  // namespace game::test
