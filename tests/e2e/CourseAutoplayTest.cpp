// Each course ridden by the autoplayer through the real executable, headless: it reaches
// the finish, exits 0 and the next level of the course's list is open in the store; a ride
// that ends in the ravine exits 1 with its reason.

#include <gtest/gtest.h>

#include <string>

#include "e2e/Run.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/services/SettingsStore.h"

namespace {

// Runs courses in child processes and judges them by exit code, log and the settings store left
// behind. A ride case first stores its level with a separate prefs command, then starts the scene
// on the same data folder, and the store is opened only after that process has ended. A failure
// case skips the seeding and lets a script move the vehicle into trouble. Each case has its own
// temporary folder, so no progress carries over between cases.
struct Ride {
  const char* scene;
  // Written before the ride to choose the level; unlockedKey is read after it.
  const char* levelKey;
  int level;
  const char* unlockedKey;
};

// Keeps the last 3000 characters for failure messages. The size test prevents unsigned
// wrap-around: 3500 characters start at 500, while 1200 start at 0.
std::string tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }

class CourseRide : public ::testing::TestWithParam<Ride> {};

TEST_P(CourseRide, FinishesAndOpensTheNextLevel) {
  const Ride& c = GetParam();
  TempDir dir(std::string("course-") + c.scene + std::to_string(c.level));
  const std::string data = " --data-dir '" + dir.str() + "'";
  // Without this key the ride would not be known to run the level under test, so a failure here
  // ends the case.
  ASSERT_EQ(
      runFamilyday(std::string("prefs set ") + c.levelKey + " " + std::to_string(c.level) + data)
          .code,
      0);
  // The cache goes into the case's own folder as well, so nothing cached by an earlier run is
  // reused.
  RunResult r = runFamilyday(std::string("--headless --autoplay --scene ") + c.scene + data,
                             "XDG_CACHE_HOME='" + dir.str() + "/cache'");
  EXPECT_EQ(r.code, 0) << tail(r.out);
  EXPECT_TRUE(
      r.has(std::string("course complete: ") + c.scene + " level " + std::to_string(c.level)))
      << tail(r.out);
  EXPECT_TRUE(r.has("autoplay: course finished")) << tail(r.out);
  auto store = engine::openSqliteSettings(dir.path / "settings.db");
  // A missing key reads as 1, which fails even for level 1, where 2 is expected. Level 5 expects
  // 6.
  EXPECT_EQ(store->getInt(c.unlockedKey, 1), c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, CourseRide,
    ::testing::Values(Ride{"GamePlayForest", "forestLevelNumber", 1, "ForestLevelUnlocked"},
                      Ride{"GamePlayForest", "forestLevelNumber", 2, "ForestLevelUnlocked"},
                      Ride{"GamePlayForest", "forestLevelNumber", 3, "ForestLevelUnlocked"},
                      Ride{"GamePlayForest", "forestLevelNumber", 4, "ForestLevelUnlocked"},
                      Ride{"GamePlayForest", "forestLevelNumber", 5, "ForestLevelUnlocked"},
                      Ride{"Train_Mode", "TrainLevelNumber", 1, "TrainLevelUnlocked"},
                      Ride{"HeliCopterMode", "TrainLevelNumber", 1, "TrainLevelUnlocked"}),
    [](const auto& info) {
      // Test names must be unique within the suite, and the forest scene occurs five times, so the
      // level is appended, as in GamePlayForestLevel1.
      return std::string(info.param.scene) + "Level" + std::to_string(info.param.level);
    });

// One way to lose a course: the script brings it about, and reason is the text expected in the log
// after "course failed: ".
struct Failure {
  const char* name;
  const char* scene;
  const char* script;
  const char* reason;
};

class CourseRideFails : public ::testing::TestWithParam<Failure> {};

// The vehicle is put where a player could end up: in the ravine under a bridge, or in a
// bullet's path.
TEST_P(CourseRideFails, ExitsOneWithTheReasonAndOpensNothing) {
  const Failure& f = GetParam();
  TempDir dir(std::string("course-fail-") + f.name);
  const std::string script = dir.file("fail.txt", f.script);
  RunResult r = runFamilyday(std::string("--headless --autoplay --scene ") + f.scene +
                                 " --input '" + script + "' --data-dir '" + dir.str() + "'",
                             "XDG_CACHE_HOME='" + dir.str() + "/cache'");
  EXPECT_EQ(r.code, 1) << tail(r.out);
  EXPECT_TRUE(r.has(std::string("course failed: ") + f.reason)) << tail(r.out);
  EXPECT_TRUE(r.has(std::string("autoplay: course failed: ") + f.reason)) << tail(r.out);
  // Looks for the keys themselves rather than their values, so even writing a default value would
  // fail. Both are checked whichever scene ran.
  auto store = engine::openSqliteSettings(dir.path / "settings.db");
  EXPECT_FALSE(store->hasKey("ForestLevelUnlocked"));
  EXPECT_FALSE(store->hasKey("TrainLevelUnlocked"));
}

// Neither script has a quit line, so the exit code 1 has to come from the failed ride. The object
// paths contain a space and therefore need the inner quotes.
INSTANTIATE_TEST_SUITE_P(Ways, CourseRideFails,
                         ::testing::Values(Failure{"Ravine", "GamePlayForest",
                                                   "at 1 move /Bike \"/Chunk -2400/Ravine\"\n",
                                                   "the vehicle fell off the course"},
                                           Failure{"Bullet", "HeliCopterMode",
                                                   "at 1 move /Helicopter \"/Chunk 1100/Bullet\"\n",
                                                   "a bullet hit the helicopter"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
