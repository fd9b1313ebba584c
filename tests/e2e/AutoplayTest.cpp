// Every household level, played by the autoplayer through the real executable, ends with
// the complete panel and the level's "Level" + n key in the store.

#include <gtest/gtest.h>

#include <string>

#include "e2e/Run.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/services/SettingsStore.h"

namespace {

class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, CompletesAndStoresTheLevelKey) {
  const int k = GetParam();
  TempDir dir("autoplay" + std::to_string(k));
  RunResult r = runFamilyday("--headless --autoplay --level " + std::to_string(k) +
                             " --data-dir '" + dir.str() + "'");
  EXPECT_EQ(r.code, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  EXPECT_TRUE(r.has("autoplay: level " + std::to_string(k) + " complete"));
  auto store = engine::openSqliteSettings(dir.path / "settings.db");
  EXPECT_EQ(store->getInt("Level" + std::to_string(k + 1), 0), 1);
}

INSTANTIATE_TEST_SUITE_P(HouseholdLevels, AutoplayLevel, ::testing::Range(0, 10));

// The box level completes only by two deliveries, each box to its own drop place.
TEST(Autoplay, TheBoxLevelIsCompletedByDeliveringBothBoxes) {
  TempDir dir("boxes");
  RunResult r = runFamilyday("--headless --autoplay --level 0 --data-dir '" + dir.str() + "'",
                             "XDG_CACHE_HOME='" + dir.str() + "/cache'");
  EXPECT_EQ(r.code, 0) << r.out;
  size_t first = r.out.find("Manager: box 0 delivered (1 of 2)");
  size_t second = r.out.find("Manager: box 1 delivered (2 of 2)");
  size_t complete = r.out.find("Level Complete");
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);
  EXPECT_LT(second, complete);
  size_t deliveries = 0;
  for (size_t at = r.out.find(" delivered ("); at != std::string::npos;
       at = r.out.find(" delivered (", at + 1))
    ++deliveries;
  EXPECT_EQ(deliveries, 2u) << r.out;
}

// No pointer at all: Enter presses OK, Pick up and Drop (the shown action button and the
// focused panel button), Escape pauses and resumes.
TEST(Autoplay, TheBoxLevelCompletesByKeysAlone) {
  TempDir dir("keys");
  RunResult r =
      runFamilyday("--headless --autoplay --keys --level 0 --data-dir '" + dir.str() + "'");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.has("autoplay: paused with Escape; resuming with Escape")) << r.out;
  EXPECT_TRUE(r.has("Manager: box 1 delivered (2 of 2)")) << r.out;
  EXPECT_TRUE(r.has("autoplay: level 0 complete")) << r.out;
  EXPECT_FALSE(r.has("took no")) << r.out;
}

// A played session written with --record plays again with --input to the same log, line
// for line (the autoplayer's own lines aside): keys, axes and clicks on their frames.
struct RecordCase {
  const char* name;
  int level;
  const char* flags;
};

class RecordedLevel : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordedLevel, ReplaysToTheSameLog) {
  const std::string k = std::to_string(GetParam().level);
  TempDir dir(std::string("record") + GetParam().name);
  const std::string script = (dir.path / "session.txt").string();
  RunResult played =
      runFamilyday("--headless --autoplay " + std::string(GetParam().flags) + " --level " + k +
                   " --data-dir '" + dir.str() + "/a' --record '" + script + "'");
  ASSERT_EQ(played.code, 0) << played.out;
  RunResult replayed = runFamilyday("--headless --level " + k + " --data-dir '" + dir.str() +
                                    "/b' --input '" + script + "'");
  EXPECT_EQ(replayed.code, 0) << replayed.out;
  std::string expected;
  for (size_t at = 0; at < played.out.size();) {
    size_t end = played.out.find('\n', at);
    if (end == std::string::npos) end = played.out.size();
    const std::string line = played.out.substr(at, end - at);
    if (!line.starts_with("autoplay:")) expected += line + "\n";
    at = end + 1;
  }
  EXPECT_EQ(replayed.out, expected);
  EXPECT_TRUE(replayed.has("levelcomplete")) << replayed.out;
}

// The box level by clicks and by keys (Escape pressed again the frame after its tap), and
// the husband's level (driving the car).
INSTANTIATE_TEST_SUITE_P(Levels, RecordedLevel,
                         ::testing::Values(RecordCase{"BoxesByClicks", 0, ""},
                                           RecordCase{"BoxesByKeys", 0, "--keys"},
                                           RecordCase{"Driving", 3, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without --level the autoplayer plays from the first launch (FirstLaunchTest); the count
// of levels it plays that way is checked before anything runs.
TEST(Autoplay, TheLevelCountOfAFirstLaunchRunIsChecked) {
  for (const char* levels : {"0", "11", "two"}) {
    RunResult r = runFamilyday(std::string("--headless --autoplay --levels ") + levels);
    EXPECT_NE(r.code, 0) << levels;
    EXPECT_TRUE(r.has("--levels")) << r.out;
    EXPECT_FALSE(r.has("scene loaded")) << r.out;
  }
}

}  // namespace

namespace {

// The panels of the gameplay scene as a player meets them: OK starts the clock, pause
// stops it, resume runs it again, and restart loads the scene afresh.
TEST(GameplayPanels, OkPauseResumeAndRestartWork) {
  TempDir dir("panels");
  std::string script = dir.file("panels.txt",
                                "at 0.3 print time\n"
                                "at 0.3 click \"/Canvas/ObjectivesPanel/OK\"\n"
                                "at 0.6 print time\n"
                                "at 0.6 click /Canvas/Pause\n"
                                "at 0.8 print time\n"
                                "at 0.8 click /Canvas/PausePanel/Main\n"
                                "at 1.0 print time\n"
                                "at 1.0 print /Canvas/PausePanel\n"
                                "at 1.2 click /Canvas/Pause\n"
                                "at 1.4 click /Canvas/PausePanel/PlayAgain\n"
                                "at 1.6 print scene\n"
                                "at 1.6 print /Canvas/ObjectivesPanel\n"
                                "at 1.7 quit 0\n");
  RunResult r =
      runFamilyday("--headless --level 2 --data-dir '" + dir.str() + "' --input '" + script + "'");
  EXPECT_EQ(r.code, 0) << r.out;
  size_t first = r.out.find("# time scale=0 volume=0");
  size_t playing = r.out.find("# time scale=1 volume=1", first);
  size_t paused = r.out.find("# time scale=0 volume=0", playing);
  size_t resumed = r.out.find("# time scale=1 volume=1", paused);
  EXPECT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(playing, std::string::npos) << r.out;
  EXPECT_NE(paused, std::string::npos) << r.out;
  EXPECT_NE(resumed, std::string::npos) << r.out;
  EXPECT_TRUE(r.has("# /Canvas/PausePanel position=(0.00, 0.00, 0.00) active=false")) << r.out;
  size_t loads = 0;
  for (size_t at = r.out.find("scene loaded: Gameplay"); at != std::string::npos;
       at = r.out.find("scene loaded: Gameplay", at + 1))
    ++loads;
  EXPECT_EQ(loads, 2u) << r.out;
  EXPECT_TRUE(r.has("# /Canvas/ObjectivesPanel position=(0.00, 0.00, 0.00) active=true")) << r.out;
}

}  // namespace
