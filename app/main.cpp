// familyday: the game, its headless runner and its tools.
//
//   familyday [--headless] [--autoplay [--keys] [--visibility]] [--scene NAME | --level K] [--frames N | --seconds S]
//             [--frame-time S] [--data-dir DIR] [--input FILE] [--log FILE]
//             [--ads] [--build-settings FILE] [--record FILE]
//             [--screenshot FILE [--frames N]]
//   familyday check              checks every scene and template under assets/
//   familyday dump SCENE         prints a scene's hierarchy with its components
//   familyday prefs list | get KEY | set KEY VALUE | delete-all

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/Autoplay.h"
#include "app/CourseAutoplay.h"
#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "app/HeadlessRunner.h"
#include "app/InputRecorder.h"
#include "app/LogFile.h"
#include "app/MenuAutoplay.h"
#include "app/PrefsCommand.h"
#include "app/ScreenshotRun.h"
#include "app/Tools.h"
#include "app/WindowLoop.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "game/world/CameraFade.h"

namespace {

struct RunArgs {
  bool headless = false;
  std::string scene;
  std::optional<int> level;
  std::optional<long> frames;
  std::optional<double> seconds;
  double frameTime = 1.0 / 60;
  std::string dataDir;
  std::string input;
  std::string logFile;
  std::string screenshot;
  bool ads = false;
  std::string buildSettings;
  bool autoplay = false;
  bool autoplayKeys = false;
  bool autoplaySight = false;
  std::string record;
  int levels = 10;
};

std::string showNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// A number option's check: a finite number from lo to hi (a whole one when `whole`).
// The parse takes no exceptions; the message names the option's range plainly.
CLI::Validator numberIn(double lo, double hi, bool whole) {
  const std::string range = showNumber(lo) + " to " + showNumber(hi);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        auto r = std::from_chars(text.data(), end, v);
        const bool ok = r.ec == std::errc() && r.ptr == end && std::isfinite(v) && v >= lo &&
                        v <= hi && (!whole || v == std::floor(v));
        if (ok) return {};
        return "\"" + text + "\" is not " + (whole ? "a whole number" : "a number") + " from " +
               range;
      },
      (whole ? "INT in " : "NUMBER in ") + range);
}

int runGame(const RunArgs& a) {
  LogFile logFile(a.logFile);
  if (!logFile.open()) {
    std::cerr << "familyday: cannot write the log file " << a.logFile << "\n";
    return 2;
  }
  InputScript script;
  if (!a.input.empty()) {
    std::string error;
    auto parsed = loadInputScript(a.input, error);
    if (!parsed) {
      std::cerr << "familyday: " << error << "\n";
      return 2;
    }
    script = std::move(*parsed);
  }
  AppOptions opts{resolveAssetsDir(), resolveDataDir(a.dataDir), a.scene, a.level};
  opts.cacheDir = resolveCacheDir(a.dataDir);
  opts.ads = a.ads;
  opts.buildSettings = a.buildSettings;
  // A headless or screenshot run reaches no network: its probe and feeds point at the
  // loopback unless --build-settings says otherwise.
  if ((a.headless || !a.screenshot.empty()) && a.buildSettings.empty())
    opts.buildSettings = opts.assetsDir / "build_settings_loopback.json";
  int code = 0;
  {
    GameApp app(opts);
    // A window when one is wanted and can open; a script or a frame limit still steps
    // at the fixed frame time, in the window.
    const bool shot = !a.screenshot.empty();
    const bool interactive =
        !a.headless && !shot && !a.frames && !a.seconds && script.commands.empty() && !a.autoplay;
    FrontEnd fe(app, FrontEndOptions{.windowed = !a.headless || shot,
                                     .offscreen = shot,
                                     .pumpEvents = !interactive,
                                     .sound = !shot,
                                     .drawHeadless = false,
                                     .screenshotsDir = opts.dataDir / "screenshots"});
    // Without a picture the camera's fades are seen only by the visibility figure.
    game::CameraFade::setWatched(fe.windowed() || a.autoplaySight);
    RunLimits limits{a.frames, a.seconds, a.frameTime};
    // A screenshot without a limit is taken after 60 frames, or once its script's timed
    // lines have all run, or with the autoplayer when it ends the run.
    if (shot && !a.autoplay && !limits.frames && !limits.seconds)
      limits.frames = std::max(60L, scriptFrames(script, a.frameTime));
    // Without a limit or a script, a headless run would never end: stop after 10 s of run time.
    if (!limits.frames && !limits.seconds && script.commands.empty() && !a.autoplay)
      limits.seconds = 10.0;
    // The runner listens to the log before the first scene loads, so a script can wait
    // for that scene's lines too.
    std::optional<HeadlessRunner> runner;
    if (!interactive || !fe.windowed())
      runner.emplace(app, limits, std::move(script), makeScriptHooks(app));
    std::optional<InputRecorder> recorder;
    if (!a.record.empty()) {
      recorder.emplace(app, a.record);
      if (!recorder->ok()) {
        std::cerr << "familyday: cannot write the recording " << a.record << "\n";
        return logFile.finish(2);
      }
      if (runner) runner->setBeforeFrame([&recorder](long done) { recorder->beforeFrame(done); });
    }
    // The autoplayer ends the run itself: on completion, failure or giving up (a
    // screenshot is then of its last frame).
    std::optional<Autoplay> player;
    std::optional<MenuAutoplay> newPlayer;
    std::optional<CourseAutoplay> rider;
    const auto drive = [&] {
      if (a.autoplay && a.level) {
        player.emplace(app, makeScriptHooks(app), *a.level, a.autoplayKeys, a.autoplaySight);
        runner->setDriver([&player] { return player->step(); });
      } else if (a.autoplay && CourseAutoplay::rides(a.scene)) {
        rider.emplace(app, makeScriptHooks(app));
        runner->setDriver([&rider] { return rider->step(); });
      } else if (a.autoplay) {
        newPlayer.emplace(app, makeScriptHooks(app), a.levels);
        runner->setDriver([&newPlayer] { return newPlayer->step(); });
      }
    };
    if (!app.start()) {
      code = 1;
    } else if (shot) {
      drive();
      code = runScreenshot(fe, *runner, a.screenshot);
    } else if (!runner) {
      code = WindowLoop(app, fe, recorder ? &*recorder : nullptr).run();
    } else {
      drive();
      code = runner->run();
      if (recorder) recorder->finish(runner->framesDone(), code);
    }
  }
  return logFile.finish(code);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Family Day"};
  cli.set_version_flag("--version", std::string("familyday ") + FD_VERSION);
  RunArgs a;
  auto* headless = cli.add_flag("--headless", a.headless,
                                "Run without a window, audio or network (the loopback build "
                                "settings unless --build-settings)");
  (void)headless;
  auto* scene = cli.add_option("--scene", a.scene, "Start in this scene");
  auto* level =
      cli.add_option("--level", a.level, "Play household level K (0..9)")->check(CLI::Range(0, 9));
  scene->excludes(level);
  auto* frames =
      cli.add_option("--frames", a.frames, "Run N frames")->check(numberIn(1, kMaxRunFrames, true));
  auto* seconds = cli.add_option("--seconds", a.seconds, "Run S seconds of run time")
                      ->check(numberIn(1e-3, kMaxRunSeconds, false));
  frames->excludes(seconds);
  cli.add_option("--frame-time", a.frameTime, "Seconds per frame (default 1/60)")
      ->check(numberIn(1e-4, 1.0, false));
  cli.add_option("--data-dir", a.dataDir, "Folder of the settings store and other data");
  cli.add_option("--input", a.input, "Input script to play")->check(CLI::ExistingFile);
  cli.add_option("--log", a.logFile, "Also append the log to this file");
  cli.add_flag("--autoplay", a.autoplay,
               "Play as a player would: the level of --level, the course of --scene "
               "(GamePlayForest, Train_Mode, HeliCopterMode), or without them from the first "
               "launch through the menus (exit 0: complete)");
  cli.add_option("--levels", a.levels,
                 "Levels the autoplayer plays through the menus without --level (default 10)")
      ->check(CLI::Range(1, 10));
  cli.add_flag("--keys", a.autoplayKeys,
               "With --autoplay: press the buttons with the keyboard (Enter, Escape), never "
               "the pointer")
      ->needs("--autoplay");
  cli.add_flag("--visibility", a.autoplaySight,
               "With --autoplay --level: measure in every frame how often the mother is seen "
               "and whether one shape covers the picture (slower)")
      ->needs("--autoplay");
  cli.add_option("--record", a.record,
                 "Write what the player does as an input script (replay it with --input)");
  cli.add_option("--screenshot", a.screenshot,
                 "Draw the frames in a hidden window and write the last as a PNG");
  cli.add_flag("--ads", a.ads,
               "Put the ad stack into the first scene when it has none (a run started "
               "past the main menu, which makes it otherwise)");
  cli.add_option("--build-settings", a.buildSettings,
                 "Build settings file (default assets/build_settings.json)")
      ->check(CLI::ExistingFile);

  auto* check = cli.add_subcommand("check", "Check every scene and template under assets/");
  auto* dump = cli.add_subcommand("dump", "Print a scene's hierarchy with its components");
  std::string dumpScene;
  dump->add_option("SCENE", dumpScene, "Scene name")->required();
  auto* prefs = cli.add_subcommand("prefs", "Read and write the settings store");
  std::vector<std::string> prefsArgs;
  prefs->add_option("ARGS", prefsArgs, "list | get KEY | set KEY VALUE | delete-all");
  prefs->add_option("--data-dir", a.dataDir, "Folder of the settings store");
  prefs->allow_extras(false);

  CLI11_PARSE(cli, argc, argv);

  if (*check) return runCheck(resolveAssetsDir(), std::cout);
  if (*dump) return runDump(resolveAssetsDir(), dumpScene, std::cout);
  if (*prefs) {
    auto store = engine::openSqliteSettings(resolveDataDir(a.dataDir) / "settings.db");
    return runPrefsCommand(prefsArgs, *store, std::cout, std::cerr);
  }
  return runGame(a);
}
