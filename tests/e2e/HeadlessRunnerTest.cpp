// The headless runner and the tools, through the real executable.
#include <gtest/gtest.h>

#include "e2e/Run.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"

namespace {

// The two scene prints bracket the change: at 2.4 s the scene is still Splash with index 0, at
// 2.55 s it is MainMenu with index 1. Moving the load out of that 0.15 s window makes one of the
// two checks fail.
TEST(HeadlessRun, SplashLoadsTheMainMenuAfterTwoAndAHalfSeconds) {
  TempDir d("splash");
  // A returning player: the privacy policy was accepted on an earlier launch.
  std::string script = d.file("s.txt",
                              "frame 0 set PolicyAgreed 1\n"
                              "at 2.4 print scene\n"
                              "at 2.55 print scene\n"
                              "at 2.55 print time\n");
  // The script has no quit line, so --seconds 3 ends the run, late enough for the prints at 2.55
  // s.
  RunResult r = runFamilyday("--headless --seconds 3 --data-dir " + d.str() + " --input " + script);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.has("# scene Splash 0")) << r.out;
  EXPECT_TRUE(r.has("# scene MainMenu 1")) << r.out;
  EXPECT_TRUE(r.has("scene loaded: MainMenu (build position 1)")) << r.out;
}

// The ending is a chain. The print at 0.7 logs "# /Splash position...", the when line matches that
// text in the log and quits with 7. With no --frames or --seconds here, that quit is what the
// script relies on to stop the run.
TEST(HeadlessRun, ScriptCommandsWriteAndPrintTheStoreAndQuitWithACode) {
  TempDir d("script");
  std::string script = d.file("s.txt",
                              "# a comment line\n"
                              "at 0.5 set Cash 200   # trailing comment\n"
                              "at 0.6 print key Cash\n"
                              "at 0.6 print key Nothing\n"
                              "at 0.7 print /Splash\n"
                              "frame 3 print scene\n"
                              "when \"# /Splash position\" quit 7\n");
  RunResult r = runFamilyday("--headless --data-dir " + d.str() + " --input " + script);
  EXPECT_EQ(r.code, 7) << r.out;
  // The trailing comment after "set Cash 200" must be stripped, or the value would not parse as
  // the plain number printed here.
  EXPECT_TRUE(r.has("# key Cash = 200")) << r.out;
  EXPECT_TRUE(r.has("# key Nothing missing")) << r.out;
  EXPECT_TRUE(r.has("# /Splash position=(0.00, 0.00, 0.00) active=true")) << r.out;
  // The process has ended by now, so the value read here comes from the database file and not from
  // the memory of the run.
  auto store = engine::openSqliteSettings(d.path / "settings.db");
  EXPECT_EQ(store->getInt("Cash"), 200);
}

TEST(HeadlessRun, LevelOptionStoresTheLevelBeforeStartingGameplay) {
  TempDir d("level");
  RunResult r = runFamilyday("--headless --level 4 --frames 2 --data-dir " + d.str());
  auto store = engine::openSqliteSettings(d.path / "settings.db");
  EXPECT_EQ(store->getInt("SelectedLevel"), 4) << r.out;
}

// Both runs use the same data folder, so the second one starts with whatever the first left there.
// The log must not depend on that, nor on wall clock time.
TEST(HeadlessRun, SameScriptSameLog) {
  TempDir d("det");
  std::string script =
      d.file("s.txt", "at 1 print time\nat 2.6 print scene\nat 2.7 print time\nat 3 quit 0\n");
  RunResult a = runFamilyday("--headless --data-dir " + d.str() + " --input " + script);
  RunResult b = runFamilyday("--headless --data-dir " + d.str() + " --input " + script);
  EXPECT_EQ(a.code, 0);
  // The whole output is compared, stderr included. A log line with a real timestamp, a process id
  // or a measured duration would break this test.
  EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessRun, LinesRunInTimeOrderAndLinesDueTogetherInTheirOrder) {
  TempDir d("order");
  // Written out of time order; frame 30 and at 0.5 are the same moment at 1/60 s.
  std::string script = d.file("s.txt",
                              "at 0.5 print key B\n"
                              "frame 0 set A 1\n"
                              "at 0.2 set B 5\n"
                              "frame 30 print key A\n"
                              "when \"# key A = 1\" print key C\n"
                              "at 0.1 print key B\n"
                              "frame 40 quit 0\n");
  RunResult r = runFamilyday("--headless --data-dir " + d.str() + " --input " + script);
  EXPECT_EQ(r.code, 0) << r.out;
  // In time order the script gives: A set at frame 0, B printed as missing at 0.1, B set to 5 at
  // 0.2, then B = 5 and A = 1 at 0.5 in their written order. The A line fires the when trigger,
  // which prints C as missing before frame 40 quits.
  const char* inOrder[] = {"# key B missing", "# key B = 5", "# key A = 1", "# key C missing"};
  size_t at = 0;
  for (const char* line : inOrder) {
    // The search starts at the previous hit, so a line that shows up too early in the log does not
    // count. The ASSERT stops the loop on a miss, because npos is no use as the next offset.
    const size_t found = r.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after offset " << at << "\n" << r.out;
    at = found;
  }
}

struct BadLine {
  const char* line;
  // A part of the error message, matched anywhere in the output.
  const char* reason;
};

TEST(HeadlessRun, ABadScriptLineNamesItsNumberAndTheRunDoesNotStart) {
  const BadLine cases[] = {
      {"at x quit 0", "at needs a time"},
      {"soon quit 0", "unknown trigger"},
      {"at 1 jump", "unknown command"},
      {"at 1 axis Vertical 2", "axis value"},
      {"at 1 key Space sideways", "key action"},
      {"at 1 quit", "wrong number of arguments"},
      {"at 1 click \"/Canvas/OK", "unterminated quote"},
      {"at 1 set Cash lots", "32-bit integer"},
      {"at 1 print Mother", "path starting with '/'"},
  };
  TempDir d("bad");
  for (const BadLine& c : cases) {
    // The good first line does two jobs: it makes the bad line number 2, and it would print "#
    // scene" at once if the run started in spite of the error. The file is overwritten for the
    // next case.
    std::string script = d.file("s.txt", std::string("at 0 print scene\n") + c.line + "\n");
    RunResult r = runFamilyday("--headless --data-dir " + d.str() + " --input " + script);
    EXPECT_EQ(r.code, 2) << c.line;
    EXPECT_TRUE(r.has("s.txt:2: ")) << c.line << "\n" << r.out;
    EXPECT_TRUE(r.has(c.reason)) << c.line << "\n" << r.out;
    EXPECT_FALSE(r.has("# scene")) << "the run must not start: " << c.line;
  }
}

// TempDir has already created the folder, so the absence of settings.db is what shows that neither
// option opened the store.
TEST(Tools, HelpAndVersionTouchNothing) {
  TempDir d("help");
  RunResult v = runFamilyday("--version --data-dir " + d.str());
  EXPECT_EQ(v.code, 0);
  EXPECT_TRUE(v.has("familyday "));
  RunResult h = runFamilyday("--help --data-dir " + d.str());
  EXPECT_EQ(h.code, 0);
  EXPECT_TRUE(h.has("--headless"));
  EXPECT_FALSE(std::filesystem::exists(d.path / "settings.db"));
}

TEST(Tools, CheckPassesOnTheShippedAssetsAndFailsOnABrokenOne) {
  RunResult ok = runFamilyday("check");
  EXPECT_EQ(ok.code, 0) << ok.out;
  TempDir d("check");
  std::filesystem::create_directories(d.path / "scenes");
  std::filesystem::create_directories(d.path / "templates");
  // Two objects in one file are wrong in different ways, and a second file is not JSON at all. All
  // three messages are expected from a single run, so check has to carry on after an error.
  d.file(
      "scenes/Bad.json",
      R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}, {"name": "B", "tag": 3}]})");
  d.file("templates/Worse.json", "{ not json");
  RunResult bad = runFamilyday("check", "FAMILYDAY_ASSETS='" + d.str() + "'");
  EXPECT_EQ(bad.code, 2) << bad.out;
  EXPECT_TRUE(bad.has("Bad.json: /A: unknown component type \"Nope\"")) << bad.out;
  EXPECT_TRUE(bad.has("Bad.json: /B: tag: expected a string")) << bad.out;
  EXPECT_TRUE(bad.has("Worse.json: not valid JSON")) << bad.out;
}

// Every command is its own process, so the value can pass from one to the next only through the
// data folder. The exit codes differ by cause: 2 for a value that is refused, 1 for a key that is
// not there.
TEST(Tools, PrefsCommandReadsAndWritesTheStore) {
  TempDir d("prefs");
  EXPECT_EQ(runFamilyday("prefs set Cash 150 --data-dir " + d.str()).code, 0);
  RunResult g = runFamilyday("prefs get Cash --data-dir " + d.str());
  EXPECT_EQ(g.code, 0);
  EXPECT_TRUE(g.has("150"));
  EXPECT_EQ(runFamilyday("prefs set Cash lots --data-dir " + d.str()).code, 2);
  RunResult l = runFamilyday("prefs list --data-dir " + d.str());
  // Still 150, so the refused "lots" did not overwrite or remove the old value.
  EXPECT_TRUE(l.has("Cash = 150")) << l.out;
  EXPECT_EQ(runFamilyday("prefs delete-all --data-dir " + d.str()).code, 0);
  EXPECT_EQ(runFamilyday("prefs get Cash --data-dir " + d.str()).code, 1);
}

}  // namespace
