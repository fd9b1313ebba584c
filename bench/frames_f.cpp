// Workload F: drawn frames. The physics yard (or another scene: "Gameplay") played for
// 600 frames at 1280 x 720 in a window with the GL renderer (under Xvfb: Mesa's
// software renderer), the mother walking circles on scripted axes. Prints the median
// and p99 wall time per frame, split into update (everything but drawing) and draw
// (building the frame, the GL calls, and the swap).
// The picture settings are the machine's defaults (a software renderer draws without
// multisampling and with a 1024 shadow map); with "full" they are a GPU's (4 samples, a
// 2048 shadow map), figures named F.full.*.
// "Gameplay" is played by the autoplayer (level index 0 unless `levelK` is given), so the
// frames are of play, not of the objectives panel that holds the game at its start; the
// autoplayer's decisions are made before each frame, outside the measured time. The
// courses ("GamePlayForest", "Train_Mode", "HeliCopterMode") are ridden by the course
// autoplayer the same way.
// Beside the wall times it prints the CPU time of the whole process (every thread: the
// software renderer rasterises on its own threads) per measured frame, the first frame's
// time and the slowest frame after the first second. Mesa's shader cache is off for the
// run, so a shader compiled during play shows as a slow frame. With LP_NUM_THREADS=N in
// the environment (the software renderer on N threads, a small machine) the figures are
// named F.<scene>.lpN.*.
// With shot=FILE it saves the frame half-way through the measured frames as a PNG (the
// runs are deterministic, so two builds give the same moment to compare by eye).
//   bench_frames_f [FRAMES] [SCENE|-] [full] [levelK] [shot=FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "app/Autoplay.h"
#include "app/CourseAutoplay.h"
#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "app/Tools.h"
#include "engine/components/render/RenderSystem.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// Marks the start of drawing (render) and its end (after the window's swap in endFrame).
struct DrawClock : engine::System {
  DrawClock() : engine::System(engine::SystemOrder::DrawProbe) {}
  Clock::time_point start, end;
  void render() override { start = Clock::now(); }
  void endFrame() override { end = Clock::now(); }
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of every thread of the process so far, in milliseconds.
double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto tv = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return tv(u.ru_utime) + tv(u.ru_stime);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  std::string scene = argc > 2 && std::string(argv[2]) != "-" ? argv[2] : "";
  bool full = false;
  int level = 0;
  std::string shot;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "full") full = true;
    else if (a.rfind("level", 0) == 0) level = std::atoi(a.c_str() + 5);
    else if (a.rfind("shot=", 0) == 0) shot = a.substr(5);
  }
  const std::filesystem::path assets = resolveAssetsDir();
  if (scene.empty()) scene = "PhysicsYard";
  // Figures of the physics yard are F.*; of another scene F.SCENE.* (the scene's name
  // without its spaces: "Mode Selection Menu" gives F.ModeSelectionMenu.*); "full" adds .full.
  const char* lp = std::getenv("LP_NUM_THREADS");
  std::string tag = scene;
  std::erase(tag, ' ');
  const std::string F = std::string("F") + (scene == "PhysicsYard" ? "" : "." + tag) +
                        (full ? ".full" : "") + (lp && *lp ? std::string(".lp") + lp : "");
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  // A folder per process: two runs at once must not share one settings store. It goes
  // when the run ends (after the game, declared before it).
  struct Scratch {
    std::filesystem::path dir;
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  };
  const Scratch scratch{std::filesystem::temp_directory_path() /
                        ("fd-bench-frames-f-" + std::to_string(getpid()))};
  const std::filesystem::path& data = scratch.dir;
  std::filesystem::remove_all(data);
  const bool gameplay = scene == "Gameplay";
  GameApp app(gameplay ? AppOptions{assets, data, "", level}
                       : AppOptions{assets, data, scene, std::nullopt});
  if (full) {
    app.settings().setInt(frontkeys::Multisample, 4);
    app.settings().setInt(frontkeys::ShadowMapSize, 2048);
  }
  FrontEnd fe(app, {.windowed = true,
                    .offscreen = true,
                    .pumpEvents = true,
                    .size = {1280, 720},
                    .sound = false});
  if (!fe.windowed()) {
    std::printf("F: no display (run under xvfb-run)\n");
    return 1;
  }
  if (!app.start()) return 1;
  // The clock's render() runs just before the render system's (its place in the order).
  engine::World& w = app.world();
  DrawClock clock;
  w.addSystem(&clock);
  engine::InputService& in = *engine::services().input;
  std::optional<Autoplay> player;
  if (gameplay) player.emplace(app, makeScriptHooks(app), level);
  std::optional<CourseAutoplay> rider;
  if (CourseAutoplay::rides(scene)) rider.emplace(app, makeScriptHooks(app));
  std::vector<double> total, update, draw;
  double first = 0.0, cpuStart = 0.0;
  const float dt = 1.0f / 60.0f;
  for (int f = 0; f < 60 + frames; ++f) {
    in.beginFrame();
    if (player) {
      if (player->step()) break;  // the level is over: fewer frames than asked
    } else if (rider) {
      if (rider->step()) break;  // the ride is over
    } else {
      // Walk in a slow circle so that the camera, the shadows and the animation move.
      in.setAxisSource(engine::AxisSource::Script, "Vertical", 1.0f);
      in.setAxisSource(engine::AxisSource::Script, "Horizontal", (f / 120) % 2 ? 0.6f : -0.6f);
    }
    const Clock::time_point t0 = Clock::now();
    w.frame(dt);
    const Clock::time_point t1 = Clock::now();
    if (f == 0) first = ms(t1 - t0);
    if (f == 59) cpuStart = processCpuMs();
    if (f < 60) continue;  // the first second: loading's last steps, caches
    if (!shot.empty() && f == 60 + frames / 2) {
      const double before = processCpuMs();
      fe.renderer().saveScreenshot(shot);
      cpuStart += processCpuMs() - before;  // the picture's own cost is not the frame's
    }
    const double d = ms(clock.end - clock.start), t = ms(t1 - t0);
    total.push_back(t);
    draw.push_back(d);
    update.push_back(t - d);
  }
  const double cpu = processCpuMs() - cpuStart;
  w.removeSystem(&clock);
  const glm::ivec2 size = fe.renderer().targetSize();
  std::printf("%s: %s, %zu frames at %d x %d, %.1f s of game time\n", F.c_str(), scene.c_str(),
              total.size(), size.x, size.y, static_cast<double>(w.time().time));
  std::printf("FIGURE %s.frame.median_ms %.3f ms\n", F.c_str(), percentile(total, 0.5));
  std::printf("FIGURE %s.frame.p99_ms %.3f ms\n", F.c_str(), percentile(total, 0.99));
  std::printf("FIGURE %s.frame.max_ms %.3f ms\n", F.c_str(), percentile(total, 1.0));
  std::printf("FIGURE %s.first_frame_ms %.3f ms\n", F.c_str(), first);
  std::printf("FIGURE %s.cpu_per_frame_ms %.3f ms\n", F.c_str(),
              total.empty() ? 0.0 : cpu / static_cast<double>(total.size()));
  std::printf("FIGURE %s.update.median_ms %.3f ms\n", F.c_str(), percentile(update, 0.5));
  std::printf("FIGURE %s.update.p99_ms %.3f ms\n", F.c_str(), percentile(update, 0.99));
  std::printf("FIGURE %s.draw.median_ms %.3f ms\n", F.c_str(), percentile(draw, 0.5));
  std::printf("FIGURE %s.draw.p99_ms %.3f ms\n", F.c_str(), percentile(draw, 0.99));
  std::printf("FIGURE %s.draws_per_frame %zu\n", F.c_str(),
              fe.renderSystem().lastFrame().meshes.size());
  return 0;
}
