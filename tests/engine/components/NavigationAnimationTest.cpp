// Navigation agents and animators as components, advanced by their systems in game time.
#include "engine/components/animation/Animator.h"
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/components/navigation/NavWalkable.h"
#include "engine/core/Log.h"
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

// A yaw in degrees from 0 up to 360.
float yawDegrees(float y) { return std::fmod(y + 360.0f, 360.0f); }

class Agents : public ComponentsTest {
 protected:
  // A plain floor() is not enough to walk on: WithNoWalkableGeometryStandStillAndLogOnce leaves
  // this component out and its agent never moves. Call it before the bake, like anything else the
  // path must take into account.
  Object* walkableFloor() {
    Object* f = floor();
    f->addComponent<NavWalkable>()->size = {100, 1, 100};
    return f;
  }
  // The bounds in the tests rest on these numbers. At speed 3, half a second covers at most 1.5 m,
  // and an arrived agent should be about 0.5 m short of its goal.
  NavMeshAgent* agent(glm::vec3 at) {
    Object* o = make("Follower", at);
    auto* a = o->addComponent<NavMeshAgent>();
    a->speed = 3;
    a->stoppingDistance = 0.5f;
    return a;
  }
};

// A wall 8 m long across the straight line: the agent goes round its end and stops
// within its stopping distance.
TEST_F(Agents, WalksRoundAnObstacleAndStopsWithinItsStoppingDistance) {
  walkableFloor();
  box("Wall", {0, 1, 0}, {1, 2, 8});
  NavMeshAgent* a = agent({-5, 0, 0});
  // The bake comes after the floor and the wall are in place and before SetDestination, which is
  // asserted to accept the goal on the baked ground.
  ASSERT_EQ(navigationSystem->bake("Yard").status, NavBakeStatus::Ok);
  const glm::vec3 goal(5, 0, 0);
  ASSERT_TRUE(a->SetDestination(goal));
  float widest = 0;
  // The cap is 900 frames, or 15 s. The way round the wall is roughly 13 m, a little over 4 s at
  // speed 3, so an agent that never arrives ends the loop instead of hanging the test.
  for (int i = 0; i < 60 * 15 && !a->hasArrived(); ++i) {
    frames(1, 1.0f / 60);
    glm::vec3 p = a->object().position();
    // The wall is 1 m by 8 m and centred on the origin, so its footprint is x within 0.5 and z
    // within 4. Testing each frame catches a path that cuts through it and still arrives.
    EXPECT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f) << "inside the wall at frame " << i;
    widest = std::max(widest, std::abs(p.z));
  }
  EXPECT_TRUE(a->hasArrived());
  EXPECT_GT(widest, 4.0f) << "went round the wall's end";
  // Only x and z count, so a difference in height between agent and goal does not add to the
  // distance left.
  float left =
      glm::length(glm::vec2(a->object().position().x - goal.x, a->object().position().z - goal.z));
  EXPECT_LE(left, 0.5f + 0.05f);
  EXPECT_GT(left, 0.3f) << "stopped at its stopping distance, not on the goal";
  glm::vec3 there = a->object().position();
  frames(30, 1.0f / 60);
  EXPECT_NEAR(glm::distance(there, a->object().position()), 0.0f, 0.01f) << "stays once arrived";
}

TEST_F(Agents, StopHaltsAndResumeWalksOnInGameTimeOnly) {
  walkableFloor();
  NavMeshAgent* a = agent({0, 0, 0});
  navigationSystem->bake("Yard");
  a->SetDestination({10, 0, 0});
  // Half a second of walking. The bound of 0.2 m is far below the 1.5 m of full speed, so it
  // proves motion without fixing how the agent gathers speed.
  frames(30, 1.0f / 60);
  float x = a->object().position().x;
  EXPECT_GT(x, 0.2f);
  a->Stop();
  frames(30, 1.0f / 60);
  EXPECT_NEAR(a->object().position().x, x, 0.05f);
  a->Resume();
  // The agent is resumed before time is frozen, so from here only the zero time scale can hold it
  // still. Once the scale is 1 again it walks on without another Resume.
  world->time().timeScale = 0;
  frames(30, 1.0f / 60);
  EXPECT_NEAR(a->object().position().x, x, 0.05f) << "no game time, no motion";
  world->time().timeScale = 1;
  frames(30, 1.0f / 60);
  EXPECT_GT(a->object().position().x, x + 0.2f);
  EXPECT_NEAR(a->object().eulerAngles().y, 90.0f, 5.0f) << "faces +x, where it walks";
}

TEST_F(Agents, ATurnAndAMoveMadeByCodeBetweenFramesAreKept) {
  walkableFloor();
  NavMeshAgent* a = agent({0, 0, 0});
  navigationSystem->bake("Yard");
  frames(5, 1.0f / 60);
  Object& o = a->object();
  // The agent has no destination, so nothing but the test should turn it. yawDegrees makes equal
  // headings comparable: a yaw reported as -160 becomes 200.
  for (const float yaw : {90.0f, 90.0f, 200.0f}) {  // the same turn again changes nothing
    o.setEulerAngles({0, yaw, 0});
    frames(3, 1.0f / 60);
    EXPECT_NEAR(yawDegrees(o.eulerAngles().y), yaw, 0.5f);
  }
  o.setPosition({3, 0, 1});
  frames(3, 1.0f / 60);
  EXPECT_NEAR(glm::distance(glm::vec2(o.position().x, o.position().z), glm::vec2(3, 1)), 0.0f,
              0.05f);
  // The move must not undo the last turn, so the yaw is still the 200 set in the loop's final
  // round.
  EXPECT_NEAR(yawDegrees(o.eulerAngles().y), 200.0f, 0.5f);
}

TEST_F(Agents, WithNoWalkableGeometryStandStillAndLogOnce) {
  // The capture is opened first so that it sees messages from the bake, from SetDestination and
  // from the frames.
  LogCapture logs;
  floor();
  NavMeshAgent* a = agent({0, 0, 0});
  navigationSystem->bake("Bare");
  a->SetDestination({10, 0, 0});
  frames(60, 1.0f / 60);
  // A second bake of the same scene must not repeat the message: the count below covers both bakes
  // and the 60 frames between them.
  navigationSystem->bake("Bare");
  EXPECT_EQ(a->object().position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(logs.count("stands still"), 1);
}

class Animators : public ComponentsTest {
 protected:
  // The controller name and the start state are set before load(), which reads them. Without a
  // start state the "mother" controller begins in Idle.
  Animator* animator(const std::string& asset, const std::string& start = "") {
    Object* o = make(asset, {0, 0, 0});
    auto* a = o->addComponent<Animator>();
    a->controller.name = asset;
    a->startState = start;
    a->load();
    return a;
  }
};

TEST_F(Animators, StartInTheStartStateAndAdvanceInGameTime) {
  Animator* child = animator("child", "Sleep");
  EXPECT_EQ(child->currentStateName(), "Sleep");
  Animator* mother = animator("mother");
  EXPECT_EQ(mother->currentStateName(), "Idle");
  mother->Play("GrabItem");
  frames(25);  // 0.5 s of a 1 s state
  EXPECT_NEAR(mother->normalizedTime(), 0.5f, 0.03f);
  world->time().timeScale = 0;
  frames(25);
  EXPECT_NEAR(mother->normalizedTime(), 0.5f, 0.03f);
  world->time().timeScale = 1;
  // Game time runs again by now, so only the disabled flag can hold the state. Ten frames at 0.02
  // s would otherwise move it from 0.5 to 0.7.
  mother->setEnabled(false);
  frames(10);
  EXPECT_NEAR(mother->normalizedTime(), 0.5f, 0.03f) << "a disabled animator does not advance";
}

TEST_F(Animators, ParametersDriveTransitionsAndOneAssetIsLoadedOnce) {
  Animator* a = animator("mother");
  Animator* b = animator("mother");
  // The addresses are compared, not the contents: both animators share one definition, while the
  // parameters set below stay with each animator.
  EXPECT_EQ(&a->runtime()->definition(), &b->runtime()->definition());
  a->SetBool("Run", true);
  EXPECT_TRUE(a->GetBool("Run"));
  EXPECT_FALSE(b->GetBool("Run"));
  frames(30);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_EQ(b->currentStateName(), "Idle");
}

TEST_F(Animators, AMissingAssetLogsAndEveryOperationIsHarmless) {
  LogCapture logs;
  animator("no_such_controller");
  // The second animator asks for the same absent asset, so the failed read has to be remembered
  // for the message to appear once.
  Animator* a = animator("no_such_controller");
  a->Play("Idle");
  a->SetBool("Run", true);
  frames(2);
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_FALSE(a->isInTransition());
  EXPECT_EQ(logs.count("no_such_controller.json: cannot read file"), 1) << "read once, logged once";
}

}  // namespace
}  // namespace engine::test
