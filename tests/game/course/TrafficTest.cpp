// Traffic on its waypoints, the slope volumes, the upright keeper, the homing mover and
// the two small animators.
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/components/navigation/NavWalkable.h"
#include "engine/core/Log.h"
#include "game/course/DestinationForNavmesh.h"
#include "game/course/MoveTowardsTarget.h"
#include "game/course/NextDestination.h"
#include "game/course/RotateAroundScript.h"
#include "game/course/rotate.h"
#include "game/course/setXAxisForNavMesh.h"
#include "game/course/setZaxisRotaion.h"

#include "CourseFixture.h"

namespace fdtest {
namespace {

// Exercises the small movers of the courses on a walkable floor of 100 by 100 units. The fixture
// puts two trigger volumes 30 units apart, the first sending traffic on to the second; tests add
// cars, agents or movers and step frames of 0.02 s. Tests that need a path bake the mesh after the
// floor exists and before the first frame. The slope, roll, homing and rotation tests use only the
// world and no mesh.
class Traffic : public CourseTest {
 protected:
  Traffic() {
    floor()->addComponent<engine::NavWalkable>()->size = {100, 1, 100};
    waypoint = box("WaypointA", {0, 1, 0}, {4, 2, 4}, true);
    next = box("WaypointB", {30, 1, 0}, {4, 2, 4}, true);
    waypoint->addComponent<game::NextDestination>()->nextPoint = next;
  }
  /// A car (kinematic body, so the volumes see it) standing in waypoint A.
  engine::Object* car(const std::string& tag, bool agent) {
    engine::Object* c = body("Car", {0, 0.5f, 0}, {1, 1, 2}, true);
    c->setTag(tag);
    // Speed 0 keeps the car inside the volume although it has been given a destination, so the
    // volume goes on seeing it at every step.
    if (agent) c->addComponent<engine::NavMeshAgent>()->speed = 0;
    return c;
  }
  bool nextColliderOn() const { return next->get<engine::BoxCollider>()->enabled(); }
  engine::Object* waypoint;
  engine::Object* next;
};

TEST_F(Traffic, SendsTrafficOnAndTheNextColliderComesBackOneSecondAfterTheLastStay) {
  engine::Object* c = car("Traffic", true);
  ASSERT_EQ(navigationSystem->bake("Road").status, engine::NavBakeStatus::Ok);
  frames(1);
  auto* agent = c->get<engine::NavMeshAgent>();
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->destination().x, 30, 0.2);
  EXPECT_FALSE(nextColliderOn());
  frames(10);  // still inside: every step sends it on again
  EXPECT_FALSE(nextColliderOn());
  c->setActive(false);  // gone from the volume after 11 steps
  // This ends at frame 49, 0.96 s after the first stay, and the collider is still off. The next 14
  // frames reach frame 63, which is also more than a second after the last stay at frame 11.
  frames(38);
  EXPECT_FALSE(nextColliderOn());
  frames(14);  // 1 s after the first stay the first routine turns it on
  EXPECT_TRUE(nextColliderOn());
}

// Both conditions are needed, the exact tag and an agent. The tag is compared with its case, so
// "traffic" is ignored. The next waypoint's collider staying on shows that the volume did nothing.
TEST_F(Traffic, TrafficWithoutAnAgentAndAgentsWithAnotherTagAreIgnored) {
  struct Case {
    const char* tag;
    bool agent;
  };
  const Case cases[] = {{"Traffic", false}, {"Bus", true}, {"traffic", true}, {"", true}};
  ASSERT_EQ(navigationSystem->bake("Road").status, engine::NavBakeStatus::Ok);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag) + (k.agent ? " with an agent" : " without an agent"));
    engine::Object* c = car(k.tag, k.agent);
    frames(5);
    EXPECT_TRUE(nextColliderOn());
    if (auto* a = c->get<engine::NavMeshAgent>()) {
      EXPECT_FALSE(a->hasPath());
    }
    // A car left standing in the volume would still be there during the next case.
    world->destroy(c);
    frames(1);
  }
}

TEST_F(Traffic, DestinationForNavmeshSendsItsAgentWhenTheSceneStarts) {
  engine::Object* c = make("Walker", {-10, 0, -10});
  c->addComponent<engine::NavMeshAgent>()->speed = 3;
  c->addComponent<game::DestinationForNavmesh>()->destinationPoint = next;
  ASSERT_EQ(navigationSystem->bake("Road").status, engine::NavBakeStatus::Ok);
  frames(1);
  EXPECT_NEAR(c->get<engine::NavMeshAgent>()->destination().x, 30, 0.2);
  frames(60);
  // At speed 3 the walker can cover 3.6 units in these 1.2 s, so one unit along x leaves room for
  // speeding up and for the slanted path.
  EXPECT_GT(c->position().x, -9.0f);
}

// Pitch comes from the component and heading from the volume: 345 degrees is -15 written in the
// range 0 to 360, and 90 is the slope's own rotation. The walker in the same volume has no Traffic
// tag, so it keeps its rotation and adds no log line.
TEST_F(Traffic, SlopeVolumeGivesTrafficItsPitchAndTheVolumesHeading) {
  engine::LogCapture logs;
  engine::Object* slope = box("Slope", {0, 1, 40}, {6, 3, 6}, true);
  slope->setEulerAngles({0, 90, 0});
  slope->addComponent<game::setXAxisForNavMesh>();
  engine::Object* traffic = body("Car", {0, 0.5f, 40}, {1, 1, 2}, true);
  traffic->setTag("Traffic");
  engine::Object* other = body("Walker", {1, 0.5f, 40}, {1, 1, 1}, true);
  frames(1);
  EXPECT_NEAR(traffic->eulerAngles().x, 345, 0.1);
  EXPECT_NEAR(traffic->eulerAngles().y, 90, 0.1);
  EXPECT_NEAR(other->eulerAngles().x, 0, 0.1);
  EXPECT_EQ(logs.count("settle x direction "), 1);
  frames(2);
  EXPECT_EQ(logs.count("settle x direction "), 3) << "every step while inside";
}

// Only the roll is reset; pitch 10 and heading 40 survive. The first reset happens inside
// addComponent, before any frame. The later ones fall near 5 s and 10 s: frame 249 is 4.98 s and
// frame 251 is 5.02 s, then frame 496 is 9.92 s and frame 506 is 10.12 s.
TEST_F(Traffic, RollIsClearedWhenCreatedAndThenEveryFiveSecondsNotEveryFrame) {
  engine::Object* o = make("Truck", {0, 0, 0});
  o->setEulerAngles({10, 40, 30});
  o->addComponent<game::setZaxisRotaion>();
  EXPECT_NEAR(o->eulerAngles().z, 0, 0.01) << "cleared at once";
  EXPECT_NEAR(o->eulerAngles().x, 10, 0.01);
  EXPECT_NEAR(o->eulerAngles().y, 40, 0.01);
  o->setEulerAngles({10, 40, 30});
  frames(249);  // 4.98 s
  EXPECT_NEAR(o->eulerAngles().z, 30, 0.01) << "not every frame";
  frames(2);
  EXPECT_NEAR(o->eulerAngles().z, 0, 0.01);
  o->setEulerAngles({10, 40, 20});
  frames(245);
  EXPECT_NEAR(o->eulerAngles().z, 20, 0.01);
  frames(10);
  EXPECT_NEAR(o->eulerAngles().z, 0, 0.01);
}

// The stored number counts from 1, so 2 picks T2. Numbers outside 1 to 2 fall back to T1 and log
// it, while an absent number gives T1 silently. A mover that is not standing ignores the store and
// keeps the target set in the scene.
TEST_F(Traffic, HomingMoverPicksTheTargetOfTheSelectedTruck) {
  struct Case {
    int stored;  // 0: nothing stored
    bool standing;
    const char* expected;
  };
  const Case cases[] = {
      {0, true, "T1"}, {2, true, "T2"}, {3, true, "T1"}, {-1, true, "T1"}, {2, false, "Scene"}};
  engine::Object* t1 = make("T1", {0, 0, 50});
  engine::Object* t2 = make("T2", {0, 0, 60});
  engine::Object* scene = make("Scene", {0, 0, 70});
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.standing ? " standing" : ""));
    engine::LogCapture logs;
    store.deleteAll();
    if (c.stored) store.setInt("SelectedTruck", c.stored);
    engine::Object* o = make("Mover", {0, 0, 0});
    // The target is chosen when the object becomes active, so it stays inactive until the list,
    // the target and the flag are set.
    o->setActive(false);
    auto* m = o->addComponent<game::MoveTowardsTarget>();
    m->allTargets = {t1, t2};
    m->target = scene;
    m->standing = c.standing;
    o->setActive(true);
    EXPECT_EQ(m->target->name(), c.expected);
    EXPECT_EQ(logs.count("is not between 1 and 2; using 1"),
              c.standing && (c.stored == 3 || c.stored == -1) ? 1 : 0);
    world->destroy(o);
    frames(1);
  }
}

// Each frame moves first and turns afterwards. The first step is 2 * 0.02 = 0.04 along +z,
// although the target lies along +x; only then does the mover face it.
TEST_F(Traffic, HomingMoverMovesAlongItsForwardAndTurnsToTheTarget) {
  engine::Object* target = make("Target", {10, 0, 0});
  engine::Object* o = make("Mover", {0, 0, 0});  // facing +z
  auto* m = o->addComponent<game::MoveTowardsTarget>();
  m->target = target;
  m->speed = 2;
  frames(1);
  EXPECT_NEAR(o->position().z, 0.04f, 1e-3) << "first step along its own forward";
  EXPECT_NEAR(glm::dot(o->forward(), glm::normalize(target->position() - o->position())), 1, 1e-3);
  // Six seconds at speed 2 are 12 units, enough for the distance of about 10.
  frames(300);
  EXPECT_LT(glm::distance(o->position(), target->position()), 1.5f);
}

// At 90 degrees a second, one second is a quarter turn. The spinner turns in place, while the
// orbiter goes from (10, 5, 0) to (0, 5, -10), keeping its height and turning by the same angle.
TEST_F(Traffic, RotateSpinsAndRotateAroundOrbitsAboutWorldUp) {
  engine::Object* spinner = make("Windmill", {3, 0, 3});
  spinner->addComponent<game::rotate>()->rotationspeed = 90;
  engine::Object* centre = make("Pylon", {0, 0, 0});
  engine::Object* orbiter = make("Bullet", {10, 5, 0});
  auto* around = orbiter->addComponent<game::RotateAroundScript>();
  around->target = centre;
  around->speed = 90;
  frames(50);  // 1 s
  EXPECT_NEAR(spinner->eulerAngles().y, 90, 0.1);
  EXPECT_NEAR(spinner->position().x, 3, 1e-4);
  EXPECT_NEAR(orbiter->position().x, 0, 1e-3);
  EXPECT_NEAR(orbiter->position().z, -10, 1e-3);
  EXPECT_NEAR(orbiter->position().y, 5, 1e-4);
  EXPECT_NEAR(orbiter->eulerAngles().y, 90, 0.1) << "turns with its orbit";
}

}  // namespace
}  // namespace fdtest
