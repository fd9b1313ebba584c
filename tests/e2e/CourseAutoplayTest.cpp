// Each course ridden by the autoplayer through the real executable, headless: it reaches
// the finish, exits 0 and the next level of the course's list is open in the store; a ride
// that ends in the ravine exits 1 with its reason.

#include <gtest/gtest.h>

#include <string>

#include "e2e/Run.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/services/SettingsStore.h"

namespace {

struct Ride {
  const char* scene;
  const char* levelKey;
  int level;
  const char* unlockedKey;
};

std::string tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }

class CourseRide : public ::testing::TestWithParam<Ride> {};

TEST_P(CourseRide, FinishesAndOpensTheNextLevel) {
  const Ride& c = GetParam();
  TempDir dir(std::string("course-") + c.scene + std::to_string(c.level));
  const std::string data = " --data-dir '" + dir.str() + "'";
  ASSERT_EQ(
      runFamilyday(std::string("prefs set ") + c.levelKey + " " + std::to_string(c.level) + data)
          .code,
      0);
  RunResult r = runFamilyday(std::string("--headless --autoplay --scene ") + c.scene + data,
                             "XDG_CACHE_HOME='" + dir.str() + "/cache'");
  EXPECT_EQ(r.code, 0) << tail(r.out);
  EXPECT_TRUE(
      r.has(std::string("course complete: ") + c.scene + " level " + std::to_string(c.level)))
      << tail(r.out);
  EXPECT_TRUE(r.has("autoplay: course finished")) << tail(r.out);
  auto store = engine::openSqliteSettings(dir.path / "settings.db");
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
      return std::string(info.param.scene) + "Level" + std::to_string(info.param.level);
    });

TEST(CourseRideFails, AFallIntoTheRavineExitsOneWithTheReasonAndOpensNothing) {
  TempDir dir("course-fall");
  const std::string script = dir.file("fall.txt", "at 1 move /Bike \"/Chunk -2400/Ravine\"\n");
  RunResult r = runFamilyday("--headless --autoplay --scene GamePlayForest --input '" + script +
                                 "' --data-dir '" + dir.str() + "'",
                             "XDG_CACHE_HOME='" + dir.str() + "/cache'");
  EXPECT_EQ(r.code, 1) << tail(r.out);
  EXPECT_TRUE(r.has("course failed: the vehicle fell off the course")) << tail(r.out);
  EXPECT_TRUE(r.has("autoplay: course failed: the vehicle fell off the course")) << tail(r.out);
  auto store = engine::openSqliteSettings(dir.path / "settings.db");
  EXPECT_FALSE(store->hasKey("ForestLevelUnlocked"));
}

}  // namespace
