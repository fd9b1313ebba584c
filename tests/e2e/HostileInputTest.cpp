// Hostile command lines, scripts and assets through the real executable: each ends in
// one clear line and a failing exit code, never a crash, a hang or a false success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "e2e/Run.h"

namespace {

namespace fs = std::filesystem;

struct HostileRun {
  const char* args;      // after "--headless --data-dir DIR"; SCRIPT is the script file
  // When this is set, args must contain the word SCRIPT, since the replacement below throws if it
  // is not found.
  const char* script;    // the input script's text, or null
  int code;              // the expected exit code; -2: any refusal (not 0)
  const char* expected;  // a line or part of one
};

TEST(HostileInput, EachRowEndsWithItsLineAndCode) {
  // Two rows are odd but valid input. 1e-50 is too small for a float, yet the script runs on to
  // its quit 4. In the last row the run ends after 3 frames, so the lines for 5 s and frame 9 are
  // reported as never run, while the exit code stays 0.
  const HostileRun rows[] = {
      {"--frames 0", nullptr, -2, "--frames: \"0\" is not a whole number from 1 to 10000000"},
      {"--frames 99999999999999999999", nullptr, -2, "is not a whole number from 1 to 10000000"},
      {"--seconds nan", nullptr, -2, "--seconds: \"nan\" is not a number from"},
      {"--frame-time nan", nullptr, -2, "--frame-time: \"nan\" is not a number from"},
      {"--input /dev/zero", nullptr, 2, "the input script /dev/zero is larger than 1 MiB"},
      {"--frames 2 --log /dev/full", nullptr, 1, "writing the log file /dev/full failed"},
      {"--input SCRIPT", "at 0 axis Horizontal 1e-50\nat 0.1 quit 4\n", 4, "scene loaded: Splash"},
      {"--input SCRIPT", "at 0 set \"\" 5\n", 2,
       "s.txt:1: set needs a key name (the key is empty)"},
      {"--input SCRIPT", "when \"scene loaded: Splash\" print scene\nat 0.1 quit 0\n", 0,
       "# scene Splash 0"},
      {"--frames 3 --input SCRIPT", "at 0 print scene\nat 5 print time\nframe 9 print scene\n", 0,
       "input script: the run ended after 3 frames; line(s) 2, 3 never ran"},
  };
  TempDir d("hostile");
  for (const HostileRun& r : rows) {
    std::string args = r.args;
    if (r.script) args.replace(args.find("SCRIPT"), 6, d.file("s.txt", r.script));
    RunResult out = runFamilyday("--headless --data-dir " + d.str() + " " + args);
    // Greater than 0 rather than not 0, because runFamilyday gives -1 when the command could not
    // be started or did not exit normally, and that is no refusal.
    if (r.code == -2) EXPECT_GT(out.code, 0) << r.args << "\n" << out.out;
    else EXPECT_EQ(out.code, r.code) << r.args << "\n" << out.out;
    EXPECT_TRUE(out.has(r.expected)) << r.args << "\n" << out.out;
  }
}

// A copy of the shipped assets that a row spoils in one way.
struct SpoiltAssets {
  const char* name;
  // Gets the root of the copied assets folder, never the shipped one.
  std::function<void(const fs::path&)> spoil;
  const char* expected;
};

TEST(HostileInput, CheckAndDumpFailHonestly) {
  TempDir d("spoilt");
  const fs::path shipped = fs::path(FD_SOURCE_DIR) / "assets";
  const SpoiltAssets rows[] = {
      {"no assets folder", [](const fs::path& a) { fs::remove_all(a); }, "no scenes folder"},
      {"a truncated model",
       [](const fs::path& a) { fs::resize_file(a / "models" / "mother.json", 40); },
       "models/mother.json: "},
      {"a catalogue scene without a file",
       [](const fs::path& a) { fs::remove(a / "scenes" / "LevelSelection.json"); },
       "the scene \"LevelSelection\" of the build list has no file"},
      {"an agent wider than the crowd takes",
       [](const fs::path& a) {
         // The temporary stream is closed at the end of the statement, so the scene is fully on
         // disk before check reads it.
         std::ofstream(a / "scenes" / "Wide.json")
             << R"({"objects": [{"name": "A", "components": [{"type": "NavMeshAgent", "fields": {"radius": 100000}}]}]})";
       },
       "Wide.json: /A: NavMeshAgent.radius: out of range"},
  };
  for (const SpoiltAssets& r : rows) {
    const fs::path assets = d.path / "assets";
    // Starting from nothing keeps the damage of one row out of the next. The copy below would also
    // fail on files that already exist, as it is not told to overwrite.
    fs::remove_all(assets);
    fs::copy(shipped, assets, fs::copy_options::recursive);
    r.spoil(assets);
    RunResult out = runFamilyday("check", "FAMILYDAY_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(out.code, 2) << r.name << "\n" << out.out;
    EXPECT_TRUE(out.has(r.expected)) << r.name << "\n" << out.out;
  }
  // No FAMILYDAY_ASSETS is passed here, so dump does not look at the spoilt copy.
  RunResult dump = runFamilyday("dump NoSuchScene");
  EXPECT_EQ(dump.code, 2) << dump.out;
  EXPECT_TRUE(dump.has("NoSuchScene.json: the scene file is missing")) << dump.out;
}

// HOME points to an empty folder and XDG_CACHE_HOME is overridden for the child, so the tester's
// own environment cannot decide where the cache goes. The scene must produce a navmesh cache under
// the data folder and leave the home folder empty.
TEST(HostileInput, ACacheFollowsTheDataFolder) {
  TempDir d("cache");
  const fs::path home = d.path / "home";
  fs::create_directories(home);
  RunResult r = runFamilyday(
      "--headless --scene PhysicsYard --frames 2 --data-dir " + (d.path / "data").string(),
      "HOME='" + home.string() + "' XDG_CACHE_HOME=");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(fs::exists(d.path / "data" / "cache" / "navmesh")) << r.out;
  EXPECT_TRUE(fs::is_empty(home)) << "nothing goes to the home folder";
}

}  // namespace
