// The character controller: collide-and-slide, steps, slopes, walls and ground contact.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/backends/bullet/PhysicsFixture.h"

namespace engine::test {
namespace {

class CharacterTest : public PhysicsTest {
 protected:
  static constexpr float kRadius = 0.4f;
  static constexpr float kSkin = 0.02f;
  // Capsule centre height when standing on y = 0 (half the cylinder plus the radius).
  static constexpr float kStandY = 0.5f + kRadius;

  void SetUp() override { floor(); }

  ColliderId character(glm::vec3 position) {
    return physics->createCharacter({.radius = kRadius,
                                     .height = 1.0f,
                                     .position = position,
                                     .skinWidth = kSkin,
                                     .userData = 42});
  }
  glm::vec3 at(ColliderId c) const { return physics->getTransform(c).position; }

  /// Drives the character like the game's motor: a horizontal velocity, and a vertical
  /// one that gravity builds up while airborne and that ground contact clears. Returns
  /// the steps on which the character was grounded.
  int walk(ColliderId c, glm::vec3 velocity, float seconds) {
    float vy = 0;
    int grounded = 0;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
      vy -= 9.8f * kDt;
      CharacterCollisions hits = physics->move(c, {velocity.x * kDt, vy * kDt, velocity.z * kDt});
      if (hits.below) {
        vy = 0;
        ++grounded;
      }
      physics->step(kDt);
    }
    return grounded;
  }

  /// A wide slab whose top face rises at `degrees` from (x0, 0, z) towards +x.
  void ramp(float x0, float degrees) {
    float a = glm::radians(degrees);
    glm::vec3 along(std::cos(a), std::sin(a), 0), normal(-std::sin(a), std::cos(a), 0);
    glm::vec3 centre = glm::vec3(x0, 0, 0) + along * 5.0f - normal * 0.5f;
    physics->createCollider(
        {.shape = ShapeDef::box({5, 0.5f, 3}),
         .transform = {.position = centre, .rotation = glm::angleAxis(a, glm::vec3(0, 0, 1))}});
  }
};

TEST_F(CharacterTest, LandsOnTheFloorAndIsGroundedOnlyWhenTouchingIt) {
  ColliderId c = character({0, 3, 0});
  CharacterCollisions air = physics->move(c, {0, -0.5f, 0});
  EXPECT_FALSE(air.below);
  EXPECT_FALSE(physics->isGrounded(c));
  EXPECT_NEAR(at(c).y, 2.5f, 1e-4f);
  CharacterCollisions land = physics->move(c, {0, -5, 0});
  EXPECT_TRUE(land.below);
  EXPECT_TRUE(physics->isGrounded(c));
  EXPECT_NEAR(at(c).y, kStandY + kSkin, 2e-3f);
  // A move that goes nowhere touches nothing.
  EXPECT_FALSE(physics->move(c, {0, 0, 0}).below);
}

TEST_F(CharacterTest, StaysGroundedOnEveryStepWhileWalkingOnFlatGround) {
  ColliderId c = character({0, kStandY + kSkin, 0});
  physics->move(c, {0, -0.01f, 0});
  EXPECT_EQ(walk(c, {8, 0, 0}, 2.0f), 100);
  EXPECT_NEAR(at(c).x, 16.0f, 0.01f);
  EXPECT_NEAR(at(c).y, kStandY + kSkin, 2e-3f);
}

struct StepCase {
  float height;
  bool climbs;
};

class CharacterStepTest : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterStepTest, ClimbsStepsUpToTheStepOffset) {
  const float h = GetParam().height;
  box({4, h / 2, 0}, {1, h / 2, 3});  // front face at x = 3
  ColliderId c = character({0, kStandY + kSkin, 0});
  walk(c, {2, 0, 0}, 2.5f);
  if (GetParam().climbs) {
    EXPECT_GT(at(c).x, 3.5f);
    EXPECT_NEAR(at(c).y, h + kStandY + kSkin, 0.01f);
    EXPECT_TRUE(physics->isGrounded(c));
  } else {
    EXPECT_NEAR(at(c).x, 3 - kRadius - kSkin, 0.01f);
    EXPECT_NEAR(at(c).y, kStandY + kSkin, 0.01f);
    EXPECT_TRUE(physics->lastCollisions(c).sides);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, CharacterStepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                           StepCase{0.28f, true}, StepCase{0.35f, false},
                                           StepCase{0.6f, false}));

struct RampCase {
  float degrees;
  bool climbs;
};

class CharacterRampTest : public CharacterTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(CharacterRampTest, WalksUpWalkableSlopesOnly) {
  ramp(2, GetParam().degrees);
  ColliderId c = character({0, kStandY + kSkin, 0});
  walk(c, {2, 0, 0}, 3.0f);
  if (GetParam().climbs) {
    // On the slope, well above the floor and standing on it.
    float rise = (at(c).x - 2) * std::tan(glm::radians(GetParam().degrees));
    EXPECT_GT(at(c).x, 5.0f);
    EXPECT_GT(at(c).y, kStandY + 1.5f);
    EXPECT_NEAR(at(c).y, kStandY + rise, 0.25f);
    EXPECT_TRUE(physics->isGrounded(c));
  } else {
    EXPECT_LT(at(c).x, 2.0f);
    EXPECT_LT(at(c).y, kStandY + 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ramps, CharacterRampTest,
                         ::testing::Values(RampCase{20, true}, RampCase{30, true},
                                           RampCase{40, true}, RampCase{50, false},
                                           RampCase{60, false}));

TEST_F(CharacterTest, SlidesDownASlopeSteeperThanItsLimit) {
  ramp(0, 60);
  // Dropped onto the middle of the steep face, it ends at its foot.
  ColliderId c = character({3, 6, 0});
  walk(c, {0, 0, 0}, 3.0f);
  EXPECT_LT(at(c).x, 0.5f);
  EXPECT_LT(at(c).y, kStandY + 0.2f);
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
  box({3, 2, 0}, {0.5f, 2, 10});  // face at x = 2.5
  ColliderId c = character({0, kStandY + kSkin, 0});
  walk(c, {2, 0, 2}, 2.0f);  // diagonally into the wall
  EXPECT_NEAR(at(c).x, 2.5f - kRadius - kSkin, 0.01f);
  EXPECT_NEAR(at(c).z, 4.0f, 0.05f);  // the along-wall part is kept in full
  EXPECT_TRUE(physics->lastCollisions(c).sides);
  EXPECT_TRUE(physics->isGrounded(c));
}

TEST_F(CharacterTest, StopsUnderACeilingWhenMovingUp) {
  box({0, 3.5f, 0}, {2, 0.5f, 2});  // underside at y = 3
  ColliderId c = character({0, kStandY + kSkin, 0});
  CharacterCollisions hits = physics->move(c, {0, 4, 0});
  EXPECT_TRUE(hits.above);
  EXPECT_FALSE(hits.below);
  EXPECT_NEAR(at(c).y, 3 - kStandY - kSkin, 2e-3f);
}

TEST_F(CharacterTest, IsNotBlockedByTriggersAndEntersThem) {
  ColliderId volume = trigger({3, 1, 0}, {1, 1, 1}, 5);
  ColliderId c = character({0, kStandY + kSkin, 0});
  physics->move(c, {3, 0, 0});
  EXPECT_NEAR(at(c).x, 3.0f, 1e-3f);
  physics->step(kDt);
  ASSERT_EQ(kinds(), (std::vector<std::string>{"enter", "stay"}));
  EXPECT_EQ(physics->events()[0].a, volume);
  EXPECT_EQ(physics->events()[0].userDataB, 42u);
  physics->move(c, {3, 0, 0});
  physics->step(kDt);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"exit"}));
}

TEST_F(CharacterTest, WritingBackItsOwnPositionKeepsItGroundedAndClimbing) {
  // An owner that copies the position out after each move and sets it again before the
  // next must see the same walk as one that leaves it alone.
  box({4, 0.125f, 0}, {1, 0.125f, 3});
  ColliderId c = character({0, kStandY + kSkin, 0});
  physics->move(c, {0, -0.01f, 0});
  float vy = 0;
  int grounded = 0;
  for (int i = 0; i < 125; ++i) {
    physics->setTransform(c, physics->getTransform(c));
    vy -= 9.8f * kDt;
    if (physics->move(c, {2 * kDt, vy * kDt, 0}).below) {
      vy = 0;
      ++grounded;
    }
  }
  EXPECT_EQ(grounded, 125);
  EXPECT_NEAR(at(c).y, 0.25f + kStandY + kSkin, 0.01f);
}

TEST_F(CharacterTest, TeleportsAndDoesNotMoveWhileDisabled) {
  ColliderId c = character({0, 5, 0});
  physics->setTransform(c, {.position = {10, 5, 0}});
  EXPECT_EQ(at(c), glm::vec3(10, 5, 0));
  physics->setEnabled(c, false);
  physics->move(c, {1, 0, 0});
  EXPECT_EQ(at(c), glm::vec3(10, 5, 0));
  EXPECT_FALSE(physics->raycast({10, 10, 0}, {0, -1, 0}, 4.5f));
}

}  // namespace
}  // namespace engine::test
