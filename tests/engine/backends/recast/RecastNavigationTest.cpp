/*
 * Runs the Recast navigation service from baking to walking. Triangle soup and obstacle boxes are
 * baked into a mesh id, point and path queries are asked of that id, and agents placed on it move
 * only as update is called. The fixture bakes a shared floor, block and island before each test,
 * and its helpers build further bakes, a standard walker and a frame loop. Expected positions
 * allow for the agent radius, by which the mesh is pulled in from edges and obstacles, and for the
 * rounding of the baked grid.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/backends/recast/NavTestGeometry.h"
#include "engine/backends/recast/RecastNavigationService.h"
#include "engine/core/Log.h"
#include "engine/services/NavigationService.h"

namespace engine {
namespace {

using navtest::box;
using navtest::inFootprint;
using navtest::Soup;

constexpr float kFrame = 1.0f / 60.0f;
// Walkable ground ends this far from an edge, which is why the floor's side at x 10 shows up below
// as 10 - 0.3 = 9.7.
constexpr float kRadius = 0.3f;

// A 20 x 20 m floor round the origin with a 2 x 6 m block in its middle, and a separate
// 4 x 4 m island at x 30..34 that no path reaches.
void expectPathClear(const std::vector<glm::vec3>& corners, const NavObstacle& o);

class NavigationTest : public ::testing::Test {
 protected:
  // The assertion stops a test early if the shared bake failed, since otherwise its queries would
  // fail for a reason that has nothing to do with them.
  void SetUp() override {
    floor_.addFloor(-10, -10, 10, 10);
    floor_.addFloor(30, -2, 34, 2);
    mesh_ = bake(floor_, {block_}).mesh;
    ASSERT_TRUE(nav_->hasMesh(mesh_));
  }

  // The name is what log lines call the scene, so tests that count lines give their own.
  NavBakeResult bake(const Soup& soup, const std::vector<NavObstacle>& obstacles,
                     const std::string& name = "test") {
    NavBakeDef def;
    def.name = name;
    def.vertices = soup.vertices;
    def.indices = soup.indices;
    def.obstacles = obstacles;
    def.agentRadius = kRadius;
    return nav_->bake(def);
  }

  // Full speed is reached after 3.5 / 8 = 0.44 s, and 10 m takes about 3 s. The time limits given
  // to walk leave plenty of room for a detour.
  NavAgentDef walker(glm::vec3 at, float stoppingDistance = 0.0f) {
    NavAgentDef d;
    d.name = "walker";
    d.position = at;
    d.speed = 3.5f;
    d.acceleration = 8.0f;
    d.stoppingDistance = stoppingDistance;
    return d;
  }

  // Steps frames until the agent arrives (or `seconds` pass); calls `each` per frame.
  template <typename F>
  void walk(NavAgentId a, float seconds, F each) {
    // Running out of time ends the loop silently, so the caller has to check hasArrived
    // afterwards. An agent that has already arrived gets no step at all.
    for (float t = 0; t < seconds && !nav_->hasArrived(a); t += kFrame) {
      nav_->update(kFrame);
      each(nav_->position(a));
    }
  }
  void walk(NavAgentId a, float seconds) {
    walk(a, seconds, [](glm::vec3) {});
  }

  std::unique_ptr<NavigationService> nav_ = makeRecastNavigation();
  Soup floor_;
  // Half extents, so the block covers x -1..1 and z -3..3 and stands from the floor to y 1.
  NavObstacle block_ = box({0, 0.5f, 0}, {1, 0.5f, 3});
  NavMeshId mesh_;
};

// --- Baking ----------------------------------------------------------------------------

TEST_F(NavigationTest, NothingWalkableGivesNoMeshStatus) {
  LogCapture log;
  Soup empty;
  const NavBakeResult none = bake(empty, {}, "empty");
  EXPECT_EQ(none.status, NavBakeStatus::NoMesh);
  // An empty scene still gets an id, so agents can be added to it and stand still. Refused input,
  // in the next test, gets none.
  EXPECT_TRUE(none.mesh);
  EXPECT_FALSE(nav_->hasMesh(none.mesh));

  Soup wall;  // a vertical face only: too steep to walk
  wall.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  wall.indices = {0, 1, 2, 0, 2, 3};
  EXPECT_EQ(bake(wall, {}, "wall").status, NavBakeStatus::NoMesh);

  Soup covered;  // a floor entirely under a box
  covered.addFloor(0, 0, 2, 2);
  EXPECT_EQ(bake(covered, {box({1, 0.5f, 1}, {2, 0.5f, 2})}, "covered").status,
            NavBakeStatus::NoMesh);
  EXPECT_EQ(log.count("navigation: bake of 'empty'"), 1);
}

TEST_F(NavigationTest, BadInputIsRefusedWithOneLine) {
  LogCapture log;
  Soup bad;
  bad.addFloor(0, 0, 2, 2);
  // The floor has vertices 0 to 3, so 99 is out of range. Three indices are added to keep whole
  // triangles, which leaves the range as the only fault.
  bad.indices.push_back(99);
  bad.indices.push_back(0);
  bad.indices.push_back(1);
  const NavBakeResult r = bake(bad, {}, "broken");
  EXPECT_EQ(r.status, NavBakeStatus::InvalidInput);
  EXPECT_FALSE(r.mesh);
  EXPECT_EQ(log.count("navigation: bake of 'broken': index 99 is out of range"), 1);
}

TEST_F(NavigationTest, LargeFloorBakesAsOneConnectedMeshTheSameEachTime) {
  Soup big;
  big.addFloor(-30, -30, 30, 30);
  const std::vector<NavObstacle> crates{box({5, 0.5f, 5}, {1, 0.5f, 1}, 30),
                                        box({-12, 0.5f, 3}, {2, 0.5f, 0.5f})};
  const NavBakeResult first = bake(big, crates, "big");
  const NavBakeResult second = bake(big, crates, "big");
  ASSERT_EQ(first.status, NavBakeStatus::Ok);
  // Both bakes must agree exactly, and the corners below are compared without a tolerance, so any
  // dependence on the order in which tiles are built would show.
  EXPECT_EQ(first.polygons, second.polygons);
  std::vector<glm::vec3> a, b;
  // Corner to corner, over many tiles: one straight line when nothing is in the way.
  ASSERT_EQ(nav_->findPath(first.mesh, {-29, 0, -29}, {29, 0, -25}, a), NavPathStatus::Complete);
  EXPECT_EQ(a.size(), 2u);
  // This line passes both crates too closely: at x -12 it is at z 3.59, while the crate there ends
  // at 3.5 and needs 0.3 more for the radius. The path therefore has to bend.
  ASSERT_EQ(nav_->findPath(first.mesh, {-29, 0, 3}, {29, 0, 5}, a), NavPathStatus::Complete);
  ASSERT_EQ(nav_->findPath(second.mesh, {-29, 0, 3}, {29, 0, 5}, b), NavPathStatus::Complete);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
  for (const NavObstacle& o : crates) expectPathClear(a, o);
}

TEST_F(NavigationTest, ACachedBakeGivesTheSameMeshAndADamagedCacheIsBakedAgain) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("fd-navcache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Set after the fixture's own bake, which therefore leaves no file here and does not disturb the
  // counts below.
  setNavBakeCacheDir(dir);
  Soup big;
  big.addFloor(-30, -30, 30, 30);
  const std::vector<NavObstacle> crates{box({5, 0.5f, 5}, {1, 0.5f, 1}, 30)};
  const NavBakeResult baked = bake(big, crates, "cached");
  ASSERT_EQ(baked.status, NavBakeStatus::Ok);
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "one cache file";
  // Taken while the folder holds a single file; once the other scene is baked, the first entry
  // could be either.
  const std::filesystem::path file = std::filesystem::directory_iterator(dir)->path();
  const NavBakeResult loaded = bake(big, crates, "cached");
  std::vector<glm::vec3> a, b;
  ASSERT_EQ(nav_->findPath(baked.mesh, {-29, 0, 3}, {29, 0, 5}, a), NavPathStatus::Complete);
  ASSERT_EQ(nav_->findPath(loaded.mesh, {-29, 0, 3}, {29, 0, 5}, b), NavPathStatus::Complete);
  EXPECT_EQ(loaded.polygons, baked.polygons);
  EXPECT_EQ(a, b);
  // A different scene does not take this one's mesh.
  const NavBakeResult other = bake(big, {}, "other");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
  // A damaged file is ignored: the bake runs again and rewrites it.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  // Half a file must not pass for a mesh. The same inputs have to give the same polygons and path
  // as before the damage.
  const NavBakeResult again = bake(big, crates, "cached");
  ASSERT_EQ(again.status, NavBakeStatus::Ok);
  EXPECT_EQ(again.polygons, baked.polygons);
  ASSERT_EQ(nav_->findPath(again.mesh, {-29, 0, 3}, {29, 0, 5}, b), NavPathStatus::Complete);
  EXPECT_EQ(a, b);
  // The cache folder is not part of the fixture and would outlast this test, so it is reset before
  // the folder is deleted.
  setNavBakeCacheDir({});
  std::filesystem::remove_all(dir);
}

// --- Queries ---------------------------------------------------------------------------

TEST_F(NavigationTest, NearestPointDropsOntoTheFloorAndLeavesCarvedGround) {
  glm::vec3 p;
  ASSERT_TRUE(nav_->nearestPoint(mesh_, {4, 1.5f, 4}, {1, 2, 1}, p));
  EXPECT_NEAR(p.x, 4.0f, 0.01f);
  EXPECT_NEAR(p.z, 4.0f, 0.01f);
  // The height is looser than x and z because the mesh may sit up to a cell height off the floor.
  EXPECT_NEAR(p.y, 0.0f, 0.15f);
  // From inside the block the nearest walkable point is clear of it by the radius.
  ASSERT_TRUE(nav_->nearestPoint(mesh_, {0.5f, 0, 0}, {3, 2, 3}, p));
  // The margin is 0.3 - 0.16 = 0.14, so grid rounding may take up to 0.16 m of the radius, but the
  // point must still be clear of the block itself.
  EXPECT_FALSE(inFootprint(block_, p, kRadius - 0.16f)) << p.x << " " << p.z;
  // The search reaches back to x 57, and the island ends at 34.
  EXPECT_FALSE(nav_->nearestPoint(mesh_, {60, 0, 0}, {3, 2, 3}, p));
}

TEST_F(NavigationTest, IsOnMesh) {
  EXPECT_TRUE(nav_->isOnMesh(mesh_, {5, 0, 5}));
  EXPECT_TRUE(nav_->isOnMesh(mesh_, {32, 0, 0}));
  EXPECT_FALSE(nav_->isOnMesh(mesh_, {0, 0, 0}));   // under the block
  EXPECT_FALSE(nav_->isOnMesh(mesh_, {5, 3, 5}));   // in the air
  EXPECT_FALSE(nav_->isOnMesh(mesh_, {20, 0, 0}));  // beyond the floor
  EXPECT_FALSE(nav_->isOnMesh(NavMeshId{999}, {5, 0, 5}));
}

// Every 5 cm along the corners, the path keeps out of the obstacle.
void expectPathClear(const std::vector<glm::vec3>& corners, const NavObstacle& o) {
  // The step is a fraction of the segment: 10 m gives 0.05 / 10 = 0.005. The lower bound of 0.05
  // avoids dividing by zero for equal corners and makes a very short segment test both its ends.
  // Writing i + 1 < size keeps an empty list from wrapping round. A failed assertion leaves this
  // helper only, and the calling test goes on.
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    for (float t = 0; t <= 1.0f;
         t += 0.05f / std::max(0.05f, glm::distance(corners[i], corners[i + 1])))
      ASSERT_FALSE(inFootprint(o, glm::mix(corners[i], corners[i + 1], t)))
          << "segment " << i << " enters the obstacle";
}

struct DetourCase {
  const char* name;
  NavObstacle obstacle;
};

class NavigationDetourTest : public NavigationTest,
                             public ::testing::WithParamInterface<DetourCase> {};

TEST_P(NavigationDetourTest, PathGoesRoundTheObstacle) {
  Soup floor;
  floor.addFloor(-10, -10, 10, 10);
  // Baked without the fixture's block, so the case's own obstacle is the only thing in the way.
  const NavMeshId mesh = bake(floor, {GetParam().obstacle}).mesh;
  std::vector<glm::vec3> corners;
  ASSERT_EQ(nav_->findPath(mesh, {-5, 0, 0}, {5, 0, 0}, corners), NavPathStatus::Complete);
  ASSERT_GE(corners.size(), 3u);  // the straight line is blocked
  EXPECT_NEAR(glm::distance(corners.front(), glm::vec3(-5, 0, 0)), 0.0f, 0.15f);
  EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(5, 0, 0)), 0.0f, 0.15f);
  expectPathClear(corners, GetParam().obstacle);
}

// The longest reaches z -6..6 on a floor of -10..10, so there is a way round at both ends and a
// complete path must exist.
const DetourCase kDetours[] = {
    {"AxisAligned", box({0, 0.5f, 0}, {1, 0.5f, 3})},
    {"Rotated30", box({0, 1.0f, 0}, {0.5f, 1.0f, 4}, 30.0f)},
    {"LowKerb", box({0, 0.05f, 0}, {0.5f, 0.1f, 5})},   // lower than a climb: carved all the same
    {"SunkWall", box({0, 0.0f, 0}, {0.25f, 2.0f, 6})},  // reaches below the floor
};

INSTANTIATE_TEST_SUITE_P(Obstacles, NavigationDetourTest, ::testing::ValuesIn(kDetours),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, PathToAnUnreachableIslandIsPartial) {
  std::vector<glm::vec3> corners;
  // Partial still gives corners to follow; they lead to the reachable point closest to the goal.
  ASSERT_EQ(nav_->findPath(mesh_, {-5, 0, 0}, {32, 0, 0}, corners), NavPathStatus::Partial);
  ASSERT_FALSE(corners.empty());
  EXPECT_NEAR(corners.back().x, 10.0f - kRadius, 0.2f);  // the edge nearest the island
}

TEST_F(NavigationTest, PathFromFarOffTheMeshOrWithoutMesh) {
  // Starts with a stale corner to show that a failed search empties the list.
  std::vector<glm::vec3> corners{{1, 1, 1}};
  EXPECT_EQ(nav_->findPath(mesh_, {0, 40, 0}, {5, 0, 0}, corners), NavPathStatus::NoPath);
  EXPECT_TRUE(corners.empty());
  EXPECT_EQ(nav_->findPath(NavMeshId{999}, {0, 0, 0}, {5, 0, 0}, corners), NavPathStatus::NoMesh);
}

// --- Agents ----------------------------------------------------------------------------

TEST_F(NavigationTest, AgentWalksRoundTheBlockAndStopsWithinStoppingDistance) {
  const glm::vec3 target(5, 0, 0);
  const NavAgentId a = nav_->addAgent(mesh_, walker({-5, 0, 0}, 0.5f));
  ASSERT_TRUE(nav_->setDestination(a, target));
  float travelled = 0;
  glm::vec3 last = nav_->position(a);
  walk(a, 15.0f, [&](glm::vec3 p) {
    ASSERT_FALSE(inFootprint(block_, p)) << "inside the block at " << p.x << ", " << p.z;
    // Summed from frame to frame. Going straight would take about 9.5 m with the stopping distance
    // taken off, so more than 10.5 m proves the detour.
    travelled += glm::distance(p, last);
    last = p;
  });
  ASSERT_TRUE(nav_->hasArrived(a));
  EXPECT_GT(travelled, 10.5f);  // it went round, not through
  EXPECT_LE(navtest::flatDistance(nav_->position(a), target), 0.5f + 0.01f);
  EXPECT_LE(nav_->remainingDistance(a), 0.5f);
  EXPECT_EQ(nav_->velocity(a), glm::vec3(0.0f));
  const glm::vec3 stoppedAt = nav_->position(a);
  // One more second of frames shows that the agent has settled and does not creep on towards the
  // target.
  for (int i = 0; i < 60; ++i) nav_->update(kFrame);
  EXPECT_EQ(nav_->position(a), stoppedAt);
}

TEST_F(NavigationTest, RemainingDistanceFollowsThePath) {
  const NavAgentId a = nav_->addAgent(mesh_, walker({-5, 0, 0}));
  EXPECT_FLOAT_EQ(nav_->remainingDistance(a), 0.0f);  // no destination
  nav_->setDestination(a, {5, 0, 0});
  nav_->update(kFrame);
  std::vector<glm::vec3> corners;
  // Searched from where the agent stands after its first frame, so both lengths start at the same
  // place.
  nav_->findPath(mesh_, nav_->position(a), {5, 0, 0}, corners);
  float along = 0;
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    along += glm::distance(corners[i], corners[i + 1]);
  EXPECT_NEAR(nav_->remainingDistance(a), along, 0.3f);
  EXPECT_GT(nav_->remainingDistance(a), 10.5f);  // round the block, not the straight 10 m
}

TEST_F(NavigationTest, OffMeshDestinationGoesToTheNearestPoint) {
  const NavAgentId a = nav_->addAgent(mesh_, walker({5, 0, 5}));
  // The nearest ground is at x 9.7, 2.3 m away and within the service's search box. The
  // destination kept is that point, not the one asked for.
  ASSERT_TRUE(nav_->setDestination(a, {12, 0, 5}));  // 2 m past the floor's edge
  EXPECT_NEAR(nav_->destination(a).x, 10.0f - kRadius, 0.2f);
  EXPECT_NEAR(nav_->destination(a).z, 5.0f, 0.05f);
  walk(a, 10.0f);
  EXPECT_TRUE(nav_->hasArrived(a));
  EXPECT_NEAR(nav_->position(a).x, 10.0f - kRadius, 0.25f);
  // Beyond the search box there is nothing: the destination is refused and kept.
  EXPECT_FALSE(nav_->setDestination(a, {60, 0, 5}));
  EXPECT_TRUE(nav_->hasArrived(a));
}

TEST_F(NavigationTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  const NavAgentId a = nav_->addAgent(mesh_, walker({5, 0, 0}));
  ASSERT_TRUE(nav_->setDestination(a, {32, 0, 0}));
  walk(a, 10.0f);
  ASSERT_TRUE(nav_->hasArrived(a));
  EXPECT_NEAR(nav_->position(a).x, 10.0f - kRadius, 0.25f);
  // The destination is moved to where the path really ends, so it reads about 9.7 and not the 32
  // that was asked for.
  EXPECT_NEAR(nav_->destination(a).x, nav_->position(a).x, 0.1f);
}

TEST_F(NavigationTest, SceneWithoutMeshAgentStandsStillAndLogsOnce) {
  Soup empty;
  // Baked before the capture starts, so the bake's own line is not among those counted.
  const NavMeshId none = bake(empty, {}, "Nowhere").mesh;
  LogCapture log;
  NavAgentDef d = walker({1, 0, 1});
  d.name = "Boy_ready";
  const NavAgentId a = nav_->addAgent(none, d);
  ASSERT_TRUE(a);
  EXPECT_FALSE(nav_->setDestination(a, {5, 0, 5}));
  for (int i = 0; i < 120; ++i) nav_->update(kFrame);
  EXPECT_EQ(nav_->position(a), glm::vec3(1, 0, 1));
  // One line in total, although a refused destination and 120 updates could each have repeated it.
  EXPECT_EQ(log.count("'Boy_ready'"), 1);
  EXPECT_TRUE(log.contains("'Nowhere' has no navigation mesh"));
}

TEST_F(NavigationTest, AgentPlacedOffTheMeshStandsStillAndLogsOnce) {
  LogCapture log;
  const NavAgentId a = nav_->addAgent(mesh_, walker({60, 0, 60}));
  EXPECT_FALSE(nav_->setDestination(a, {5, 0, 5}));
  for (int i = 0; i < 60; ++i) nav_->update(kFrame);
  EXPECT_EQ(nav_->position(a), glm::vec3(60, 0, 60));
  EXPECT_EQ(log.count("'walker' starts off the mesh"), 1);
}

TEST_F(NavigationTest, StoppedAgentStaysPutAndKeepsItsDestination) {
  // At z 6 the way is clear of the block, which reaches 3.3 with the radius added, so the walk is
  // straight.
  const NavAgentId a = nav_->addAgent(mesh_, walker({-5, 0, 6}));
  nav_->setDestination(a, {5, 0, 6});
  // Half a second is enough to reach full speed, so the stop below has real motion to cancel.
  for (int i = 0; i < 30; ++i) nav_->update(kFrame);
  ASSERT_GT(glm::length(nav_->velocity(a)), 0.5f);
  nav_->setStopped(a, true);
  const glm::vec3 at = nav_->position(a);
  for (int i = 0; i < 60; ++i) nav_->update(kFrame);
  EXPECT_EQ(nav_->position(a), at);
  EXPECT_EQ(nav_->velocity(a), glm::vec3(0.0f));
  EXPECT_TRUE(nav_->isStopped(a));
  EXPECT_TRUE(nav_->hasDestination(a));
  nav_->setStopped(a, false);
  walk(a, 10.0f);
  EXPECT_TRUE(nav_->hasArrived(a));
  EXPECT_LE(navtest::flatDistance(nav_->position(a), {5, 0, 6}), 0.06f);
}

TEST_F(NavigationTest, DisabledAgentDoesNotMove) {
  const NavAgentId a = nav_->addAgent(mesh_, walker({-5, 0, 6}));
  nav_->setEnabled(a, false);
  // Given while disabled and not given again, so the walk after enabling relies on it having been
  // kept.
  nav_->setDestination(a, {5, 0, 6});
  const glm::vec3 at = nav_->position(a);
  for (int i = 0; i < 60; ++i) nav_->update(kFrame);
  EXPECT_EQ(nav_->position(a), at);
  nav_->setEnabled(a, true);
  walk(a, 10.0f);
  EXPECT_TRUE(nav_->hasArrived(a));
}

TEST_F(NavigationTest, FacingTurnsTowardTheMotionAtTheAngularSpeed) {
  NavAgentDef d = walker({-8, 0, 6});
  d.angularSpeed = 90.0f;
  d.yaw = 0.0f;  // facing +z; the walk goes +x, a quarter turn away
  const NavAgentId a = nav_->addAgent(mesh_, d);
  nav_->setDestination(a, {8, 0, 6});
  float maxYaw = 0;
  for (int i = 0; i < 30; ++i) {  // half a second: at most 45 degrees of turn
    nav_->update(kFrame);
    maxYaw = std::max(maxYaw, nav_->yaw(a));
  }
  EXPECT_LE(maxYaw, 45.0f + 0.01f);
  // Half a second at 90 degrees per second allows 45; the lower bound shows the turn runs at
  // nearly that rate from the start. The full quarter needs 1 s, and 1.5 s have passed by the last
  // check.
  EXPECT_GT(maxYaw, 40.0f);
  for (int i = 0; i < 60; ++i) nav_->update(kFrame);
  EXPECT_NEAR(nav_->yaw(a), 90.0f, 1.0f);
}

TEST_F(NavigationTest, FollowerChasingAMovingTargetStopsNearIt) {
  const NavAgentId a = nav_->addAgent(mesh_, walker({-8, 0, -8}, 2.0f));
  glm::vec3 target(-4, 0, -8);
  for (int i = 0; i < 600; ++i) {
    // The target covers its 10 m in 5 s and then waits for the other 5. At 3.5 m/s the follower is
    // faster and catches up.
    target.x = std::min(target.x + 2.0f * kFrame, 6.0f);  // walks east, then waits
    nav_->setDestination(a, target);
    nav_->update(kFrame);
  }
  EXPECT_TRUE(nav_->hasArrived(a));
  EXPECT_LE(navtest::flatDistance(nav_->position(a), target), 2.0f + 0.01f);
  // Too close would be wrong as well: the follower has to halt at its stopping distance, even
  // though the destination is set again on every frame.
  EXPECT_GT(navtest::flatDistance(nav_->position(a), target), 1.5f);
}

TEST_F(NavigationTest, UnknownIdsAreHarmless) {
  const NavAgentId ghost{12345};
  EXPECT_FALSE(nav_->setDestination(ghost, {0, 0, 0}));
  nav_->setStopped(ghost, true);
  nav_->removeAgent(ghost);
  EXPECT_EQ(nav_->position(ghost), glm::vec3(0.0f));
  EXPECT_FALSE(nav_->addAgent(NavMeshId{999}, walker({0, 0, 0})));
  // Removing a mesh removes its agents.
  const NavAgentId a = nav_->addAgent(mesh_, walker({5, 0, 5}));
  nav_->removeMesh(mesh_);
  EXPECT_FALSE(nav_->isEnabled(a));
  // A frame after the removal shows that update copes with the mesh and its agent gone.
  nav_->update(kFrame);
}

}  // namespace
}  // namespace engine
