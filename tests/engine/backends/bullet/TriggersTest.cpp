// Trigger and collision contacts: which pairs report, and when.

#include <cmath>

#include "engine/backends/bullet/PhysicsFixture.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// The tests on contact events place shapes, step, and compare the words from kinds. A pair that
// starts to overlap gives an enter and a stay in the same step, one that goes on overlapping gives
// a stay, and one that parts gives a single exit.
class TriggerTest : public PhysicsTest {};

// --- Which pairs report -----------------------------------------------------------------

enum class Other {
  // The two static kinds have no body, so with a static trigger they report nothing.
  StaticBox,
  StaticTrigger,
  DynamicBody,
  KinematicBody,
  KinematicTrigger,
  DynamicTrigger,
  Character
};

// One row of the pair table: what is placed in the trigger and whether the pair must report.
struct PairCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  Other other;
  bool reports;
};

class TriggerPairTest : public TriggerTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // The other collider, overlapping a trigger at the origin; no gravity so nothing falls.
  ColliderId makeOther(Other kind) {
    // The box spans x from 0 to 1, well inside the trigger's -1 to 1, so whether the pair reports
    // depends only on the kind.
    ColliderDef def{.shape = ShapeDef::box({0.5f, 0.5f, 0.5f}),
                    .userData = 2,
                    .transform = {.position = {0.5f, 0, 0}}};
    switch (kind) {
      case Other::StaticBox:
        break;
      case Other::StaticTrigger:
        def.isTrigger = true;
        break;
      case Other::DynamicBody:
        def.body = RigidBodyDef{.useGravity = false};
        break;
      case Other::KinematicBody:
        def.body = RigidBodyDef{.kinematic = true};
        break;
      case Other::KinematicTrigger:
        def.isTrigger = true;
        def.body = RigidBodyDef{.kinematic = true};
        break;
      case Other::DynamicTrigger:
        def.isTrigger = true;
        def.body = RigidBodyDef{.useGravity = false};
        break;
      case Other::Character:
        // A character has its own definition and create call, so it returns here with the same
        // position and user data as the others.
        return physics->createCharacter(
            {.radius = 0.4f, .height = 1.0f, .position = {0.5f, 0, 0}, .userData = 2});
    }
    return physics->createCollider(def);
  }
};

TEST_P(TriggerPairTest, ReportsOnlyWithABodyOrCharacterOnOneSide) {
  ColliderId volume = trigger({0, 0, 0}, {1, 1, 1}, 1);
  ColliderId other = makeOther(GetParam().other);
  physics->step(kDt);
  if (!GetParam().reports) {
    EXPECT_EQ(kinds(), Strings{});
    // Leaves before the event list is indexed, since it is empty for these rows.
    return;
  }
  ASSERT_EQ(kinds(), (Strings{"enter", "stay"}));
  const ContactEvent& e = physics->events()[0];
  // The trigger comes first because it was created first, not because it is the trigger.
  EXPECT_EQ(e.a, volume);
  EXPECT_EQ(e.b, other);
  EXPECT_EQ(e.userDataA, 1u);
  EXPECT_EQ(e.userDataB, 2u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerPairTest,
                         ::testing::Values(PairCase{"StaticBox", Other::StaticBox, false},
                                           PairCase{"StaticTrigger", Other::StaticTrigger, false},
                                           PairCase{"DynamicBody", Other::DynamicBody, true},
                                           PairCase{"KinematicBody", Other::KinematicBody, true},
                                           PairCase{"KinematicTrigger", Other::KinematicTrigger,
                                                    true},
                                           PairCase{"DynamicTrigger", Other::DynamicTrigger, true},
                                           PairCase{"Character", Other::Character, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TriggerOnABodyReportsStaticSolidsToo) {
  // The wall has no body; the one on the trigger is enough for the pair to report. The wall is
  // made first and so is side a, although the sensor is the trigger.
  ColliderId wall = box({0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  ColliderId sensor = physics->createCollider({.shape = ShapeDef::sphere(0.5f),
                                               .isTrigger = true,
                                               .body = RigidBodyDef{.kinematic = true}});
  physics->step(kDt);
  ASSERT_EQ(kinds(), (Strings{"enter", "stay"}));
  EXPECT_EQ(physics->events()[0].a, wall);
  EXPECT_EQ(physics->events()[0].b, sensor);
}

// --- When they report ---------------------------------------------------------------------

TEST_F(TriggerTest, EnterStayExitFollowTheOverlapStepByStep) {
  trigger({0, 0, 0}, {1, 1, 1});
  ColliderId mover = kinematicBox({5, 0, 0}, {0.5f, 0.5f, 0.5f});
  struct Step {
    float x;
    Strings events;
  };
  // The shapes overlap while |x| is below 1 + 0.5 = 1.5, so 1.4 still stays and 1.6 exits. The
  // rows must keep their order, since each expectation depends on whether the row before
  // overlapped.
  const Step steps[] = {
      {5.0f, {}}, {0.0f, {"enter", "stay"}},  {0.5f, {"stay"}},  {1.4f, {"stay"}}, {1.6f, {"exit"}},
      {3.0f, {}}, {-1.4f, {"enter", "stay"}}, {-3.0f, {"exit"}},
  };
  for (const Step& s : steps) {
    moveTo(mover, {s.x, 0, 0});
    physics->step(kDt);
    EXPECT_EQ(kinds(), s.events) << "at x = " << s.x;
  }
}

TEST_F(TriggerTest, MovingBodyEntersAndExitsOnTheStepTheShapesMeetAndPart) {
  // A sphere of radius 0.5 crossing a box of half extent 1 overlaps while |x| < 1.5;
  // Bullet moves it by v * dt each step, so the steps of enter and exit are known.
  trigger({0, 0, 0}, {1, 1, 1});
  const float v = 3.0f, x0 = -3.0f;
  physics->createCollider({.shape = ShapeDef::sphere(0.5f),
                           .transform = {.position = {x0, 0, 0}},
                           .body = RigidBodyDef{.useGravity = false, .velocity = {v, 0, 0}}});
  // -1 means not seen. If an event never comes, the loop ends after 100 steps and the comparison
  // below fails.
  int enterStep = -1, exitStep = -1;
  for (int n = 1; n <= 100 && exitStep < 0; ++n) {
    physics->step(kDt);
    for (const ContactEvent& e : physics->events()) {
      if (e.kind == ContactKind::TriggerEnter) enterStep = n;
      if (e.kind == ContactKind::TriggerExit) exitStep = n;
    }
  }
  auto firstStepPast = [&](float x) {
    // The ball moves 3 * 0.02 = 0.06 per step. From -3 to -1.5 takes 1.5 / 0.06 = 25 steps, which
    // only brings the surfaces together, so enter is due on step 26; leaving at 1.5 takes 75
    // steps, so exit is due on step 76.
    return static_cast<int>(std::floor((x - x0) / (v * kDt))) + 1;
  };
  EXPECT_EQ(enterStep, firstStepPast(-1.5f));
  EXPECT_EQ(exitStep, firstStepPast(1.5f));
}

TEST_F(TriggerTest, DisablingOrDestroyingSendsNoExit) {
  trigger({0, 0, 0}, {1, 1, 1});
  ColliderId a = kinematicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  ColliderId b = kinematicBox({0.2f, 0, 0}, {0.5f, 0.5f, 0.5f});
  physics->step(kDt);
  // Two pairs report, one for each box with the trigger. The boxes overlap each other as well, but
  // two kinematic solids give no event.
  ASSERT_EQ(kinds(), (Strings{"enter", "stay", "enter", "stay"}));
  physics->setEnabled(a, false);
  physics->destroy(b);
  // Several steps are checked so that an exit arriving late would show too.
  for (int i = 0; i < 3; ++i) {
    physics->step(kDt);
    EXPECT_EQ(kinds(), Strings{});
  }
  EXPECT_FALSE(physics->exists(b));
  // A disabled collider keeps its id, while a destroyed one loses it.
  EXPECT_TRUE(physics->exists(a));
}

TEST_F(TriggerTest, ReenabledInsideEntersAgain) {
  ColliderId volume = trigger({0, 0, 0}, {1, 1, 1});
  ColliderId a = kinematicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  physics->step(kDt);
  physics->setEnabled(a, false);
  // With the box disabled during this step the pair lapses, so the overlap after enabling counts
  // as new.
  physics->step(kDt);
  physics->setEnabled(a, true);
  physics->step(kDt);
  EXPECT_EQ(kinds(), (Strings{"enter", "stay"}));
  // The trigger side likewise.
  physics->setEnabled(volume, false);
  physics->step(kDt);
  EXPECT_EQ(kinds(), Strings{});
  physics->setEnabled(volume, true);
  physics->step(kDt);
  EXPECT_EQ(kinds(), (Strings{"enter", "stay"}));
}

TEST_F(TriggerTest, ResizingAVolumeKeepsItsOverlapsGoing) {
  ColliderId volume = trigger({0, 0, 0}, {1, 1, 1});
  ColliderId near = kinematicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  // This box spans x from 2 to 3, beyond the trigger's reach of 1 until the volume is widened.
  kinematicBox({2.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  physics->step(kDt);
  ASSERT_EQ(kinds(), (Strings{"enter", "stay"}));
  physics->setTransform(volume, {.scale = {2.5f, 1, 1}});  // now reaches x = 2.5
  physics->step(kDt);
  // The first stay belongs to the box that was inside all along: changing the volume's shape must
  // not give it an exit and a second enter. The far box, created later, follows with its own enter
  // and stay.
  EXPECT_EQ(kinds(), (Strings{"stay", "enter", "stay"}));
  EXPECT_EQ(physics->events()[0].b, near);
}

TEST_F(TriggerTest, DestroyedIdIsNotReusedAndEventsOrderByPair) {
  ColliderId t1 = trigger({0, 0, 0}, {1, 1, 1}, 10);
  ColliderId gone = kinematicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  physics->destroy(gone);
  ColliderId body = kinematicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 20);
  ColliderId t0 = trigger({0.3f, 0, 0}, {1, 1, 1}, 30);
  // The new body must not compare equal to the destroyed id, or a caller still holding the old id
  // would control the new body.
  EXPECT_NE(body, gone);
  EXPECT_FALSE(physics->exists(gone));
  physics->setEnabled(gone, true);  // harmless
  physics->step(kDt);
  // The two triggers overlap as well, but neither has a body, so only their pairs with the body
  // report.
  ASSERT_EQ(kinds(), (Strings{"enter", "stay", "enter", "stay"}));
  const auto& ev = physics->events();
  // (t1, body) comes before (body, t0): pairs sort by their lower, then higher id.
  EXPECT_EQ(ev[0].a, t1);
  EXPECT_EQ(ev[0].b, body);
  // Each pair fills two entries, enter then stay, so the second pair starts at index 2. The body
  // is side a here because it was created before this trigger.
  EXPECT_EQ(ev[2].a, body);
  EXPECT_EQ(ev[2].b, t0);
  EXPECT_EQ(ev[2].userDataA, 20u);
  EXPECT_EQ(ev[2].userDataB, 30u);
}

// --- Collisions -------------------------------------------------------------------------

TEST_F(TriggerTest, FallingBodyReportsOneCollisionEnterAndComesToRest) {
  // Created before the ball, so the ground is side a in the events below.
  ColliderId ground = floor();
  ColliderId ball = physics->createCollider({.shape = ShapeDef::sphere(0.5f),
                                             .userData = 7,
                                             .transform = {.position = {0, 2, 0}},
                                             .body = RigidBodyDef{}});
  int enters = 0;
  for (int i = 0; i < 150; ++i) {
    physics->step(kDt);
    for (const ContactEvent& e : physics->events()) {
      ASSERT_EQ(e.kind, ContactKind::CollisionEnter);
      EXPECT_EQ(e.a, ground);
      EXPECT_EQ(e.b, ball);
      EXPECT_EQ(e.userDataB, 7u);
      ++enters;
    }
  }
  // The ball lies on the floor for the rest of the 150 steps, yet solid contact gives no stay
  // events, only the one enter.
  EXPECT_EQ(enters, 1);
  EXPECT_NEAR(physics->getTransform(ball).position.y, 0.5f, 0.02f);
  EXPECT_NEAR(physics->velocity(ball).y, 0.0f, 0.05f);
}

TEST_F(TriggerTest, SameCallsGiveTheSameEventsAndPoses) {
  auto run = [this]() {
    // Starts from an empty world, so both runs make the same calls from the same state and can
    // expect equal ids.
    physics = makeBulletPhysics();
    floor();
    // The triggers are 1.2 wide and 2 apart, so they leave gaps and a ball moving along x can
    // enter and leave them.
    for (int i = 0; i < 5; ++i) trigger({2.0f * i, 0.5f, 0}, {0.6f, 1, 1}, i);
    std::vector<ColliderId> balls;
    for (int i = 0; i < 5; ++i) {
      balls.push_back(
          physics->createCollider({.shape = ShapeDef::sphere(0.3f),
                                   .transform = {.position = {1.7f * i, 3.0f + 0.4f * i, 0.1f * i}},
                                   .body = RigidBodyDef{.velocity = {1, 0, 0}}}));
    }
    std::vector<std::string> log;
    for (int s = 0; s < 120; ++s) {
      physics->step(kDt);
      for (const ContactEvent& e : physics->events()) {
        // An entry joins the step, the kind and the two indices, such as 12enter1-7, so a change
        // in timing, order or pairing shows as a difference.
        log.push_back(std::to_string(s) + name(e.kind) + std::to_string(e.a.index) + "-" +
                      std::to_string(e.b.index));
      }
    }
    for (ColliderId b : balls) {
      glm::vec3 p = physics->getTransform(b).position;
      // Positions are compared as text with six decimals, so smaller differences do not show.
      log.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z));
    }
    return log;
  };
  std::vector<std::string> first = run();
  // Five entries are the final positions, so more than ten means at least six events were logged
  // and the comparison is not between nearly empty lists.
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace engine::test
