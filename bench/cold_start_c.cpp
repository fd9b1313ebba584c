// Workload C: cold start and memory. Each measurement is a fresh process (this program
// started again in a child mode), timed from just before the exec to the end of its
// first completed frame; peak resident memory comes from the child's rusage.
//   headless  workload R at N=1000 (movers, timer routines, trigger boxes, a floor and
//             a running character with its rays), first frame, median of 10
//   window    the game as it starts in a window: services, GL, audio, the splash scene,
//             first frame drawn and shown, median of 5 (needs a display: Xvfb)
//             (a software renderer draws without multisampling, a 1024 shadow map)
//   window_full the same with a GPU's picture settings (4 samples, a 2048 shadow map)
//   level     the peak memory of the windowed game over a whole level (600 frames of
//             "Gameplay" once it exists, else the physics yard); level_full the same with
//             the full picture settings
//   bench_cold_start_c
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "WorkloadR.h"
#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/components/physics/BoxCollider.h"
#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/Physics.h"
#include "engine/components/physics/PhysicsSystem.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/StandardWorld.h"

namespace {

using namespace engine;

long long nowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

int childHeadless(long long t0) {
  auto physics = makeBulletPhysics();
  services().physics = physics.get();
  World w(standardWorldContext());
  PhysicsSystem system(w);
  workload::build(w, 1000);
  w.frame(1.0f / 60);
  std::printf("FIRST %lld\n", nowNs() - t0);
  std::fflush(stdout);
  _exit(0);  // the figure ends at the first frame; tearing down is not part of it
}

std::filesystem::path scratch(const char* name) {
  std::filesystem::path d = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(d);
  return d;
}

void fullSettings(GameApp& app) {
  app.settings().setInt(frontkeys::Multisample, 4);
  app.settings().setInt(frontkeys::ShadowMapSize, 2048);
}

int childWindow(long long t0, bool full) {
  GameApp app({resolveAssetsDir(), scratch("fd-bench-cold-window"), "", std::nullopt});
  if (full) fullSettings(app);
  FrontEnd fe(app, {.windowed = true, .pumpEvents = true, .size = {1280, 720}});
  if (!fe.windowed() || !app.start()) _exit(3);
  app.world().frame(1.0f / 60);  // drawn and shown: the window's endFrame swapped it
  std::printf("FIRST %lld\n", nowNs() - t0);
  std::fflush(stdout);
  _exit(0);
}

int childLevel(bool full) {
  const std::filesystem::path assets = resolveAssetsDir();
  const std::string scene =
      std::filesystem::exists(assets / "scenes" / "Gameplay.json") ? "Gameplay" : "PhysicsYard";
  GameApp app({assets, scratch("fd-bench-cold-level"), scene, std::nullopt});
  if (full) fullSettings(app);
  FrontEnd fe(app, {.windowed = true, .pumpEvents = true, .size = {1280, 720}});
  if (!fe.windowed() || !app.start()) _exit(3);
  for (int f = 0; f < 600; ++f) app.world().frame(1.0f / 60);
  std::printf("SCENE %s\n", scene.c_str());
  std::fflush(stdout);
  _exit(0);
}

// --- the parent ------------------------------------------------------------------

struct Run {
  double ms = -1;
  double peakMb = 0;
  std::string scene;
};

Run spawn(const char* self, const char* mode) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const long long t0 = nowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    // The audio and window libraries write noise to stderr on machines without devices.
    if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), 2);
    const std::string t = std::to_string(t0);
    execl(self, self, "--child", mode, t.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t k; (k = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(k));
  close(fds[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  Run r;
  r.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
  if (auto p = out.find("FIRST "); p != std::string::npos)
    r.ms = std::atof(out.c_str() + p + 6) / 1e6;
  if (auto p = out.find("SCENE "); p != std::string::npos)
    r.scene = out.substr(p + 6, out.find('\n', p) - p - 6);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) r.ms = -1;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

bool measure(const char* self, const char* mode, int runs, const char* name) {
  std::vector<double> ms, mb;
  for (int i = 0; i < runs; ++i) {
    Run r = spawn(self, mode);
    if (r.ms < 0) {
      std::printf("C.%s: the child failed (no display?)\n", name);
      return false;
    }
    ms.push_back(r.ms);
    mb.push_back(r.peakMb);
  }
  std::printf("FIGURE C.%s.first_frame_ms %.2f ms\n", name, median(ms));
  std::printf("FIGURE C.%s.peak_mb %.1f MB\n", name, median(mb));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    const long long t0 = argc > 3 ? std::atoll(argv[3]) : nowNs();
    if (std::strcmp(argv[2], "headless") == 0) return childHeadless(t0);
    if (std::strcmp(argv[2], "window") == 0) return childWindow(t0, false);
    if (std::strcmp(argv[2], "window-full") == 0) return childWindow(t0, true);
    if (std::strcmp(argv[2], "level") == 0) return childLevel(false);
    if (std::strcmp(argv[2], "level-full") == 0) return childLevel(true);
    return 2;
  }
  const char* self = "/proc/self/exe";
  char path[4096];
  const ssize_t k = readlink(self, path, sizeof path - 1);
  if (k > 0) {
    path[k] = 0;
    self = path;
  }
  measure(self, "headless", 10, "headless");
  if (!std::getenv("DISPLAY")) {
    std::printf("C.window: no display (run under xvfb-run)\n");
    return 0;
  }
  if (measure(self, "window", 5, "window")) {
    measure(self, "window-full", 5, "window_full");
    Run level = spawn(self, "level");
    std::printf("FIGURE C.level.peak_mb %.1f MB\n", level.peakMb);
    std::printf("C.level: %s, 600 frames\n", level.scene.c_str());
    Run levelFull = spawn(self, "level-full");
    std::printf("FIGURE C.level_full.peak_mb %.1f MB\n", levelFull.peakMb);
  }
  return 0;
}
