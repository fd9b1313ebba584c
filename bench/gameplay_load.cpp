// Workload L, the real scene: "Gameplay" (all ten levels, the house, the market, the
// street, their physics bodies) loaded as a headless run of `--level 0` loads it: read
// and check the file, create the objects, their creation and enable callbacks, the
// navigation mesh bake, and the first frame with the start callbacks. The bake is also
// reported on its own (the time the navigation system measured). Each load is a fresh game
// in a fresh store; median of 5 after one load that warms the file and model caches.
// These bake every time (the bake cache off); the game keeps baked meshes in its cache
// folder, so a player's loads after the first are the L.gameplay.cached.* figures.
// With a SCENE (a course: "GamePlayForest", "Train_Mode", "HeliCopterMode") that scene is
// loaded instead, as `--scene SCENE` loads it, and the figures are L.SCENE.*; a scene
// without walkable geometry bakes nothing and reports a bake of 0.
//   bench_gameplay_load [LOADS] [SCENE]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "engine/backends/recast/RecastNavigationService.h"
#include "engine/components/navigation/NavigationSystem.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

struct Load {
  double totalMs = -1;
  double bakeMs = -1;
};

Load loadOnce(const fs::path& assets, const fs::path& data, const fs::path& cache,
              const std::string& scene) {
  Load l;
  GameApp app(scene.empty() ? AppOptions{assets, data, "", 0}
                            : AppOptions{assets, data, scene, std::nullopt});
  FrontEnd fe(app, {.windowed = false, .sound = false});
  engine::setNavBakeCacheDir(cache);  // after the app, which points it at its data folder's cache
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = app.start();
  if (ok) app.world().frame(1.0f / 60);  // the start callbacks
  const auto t1 = std::chrono::steady_clock::now();
  if (ok) l.totalMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  if (const auto* nav = app.world().system<engine::NavigationSystem>(); ok && nav)
    l.bakeMs = nav->lastBakeMs();
  if (ok && !scene.empty() && l.bakeMs < 0) l.bakeMs = 0;
  return l;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string scene = argc > 2 ? argv[2] : "";
  const std::string name = scene.empty() ? "gameplay" : scene;
  const fs::path assets = resolveAssetsDir();
  const fs::path tmp =
      fs::temp_directory_path() / ("fd-bench-gameplay-load-" + std::to_string(getpid()));
  engine::setLogToStdout(false);
  // "" bakes every time; the cache folder keeps the first bake for the loads after it.
  for (const fs::path cache : {fs::path(), tmp / "navmesh"}) {
    const std::string F = "L." + name + (cache.empty() ? "" : ".cached");
    std::vector<double> total, bake;
    for (int i = 0; i <= loads; ++i) {
      const Load l =
          loadOnce(assets, tmp / (std::to_string(i) + (cache.empty() ? "" : "c")), cache, scene);
      if (l.totalMs < 0 || l.bakeMs < 0) {
        std::printf("L: %s did not load (or baked no navigation mesh)\n", name.c_str());
        return 1;
      }
      if (i == 0) {
        std::printf("FIGURE %s.first_load_ms %.2f ms\n", F.c_str(), l.totalMs);
        continue;
      }
      total.push_back(l.totalMs);
      bake.push_back(l.bakeMs);
    }
    std::printf("FIGURE %s.load_ms %.2f ms\n", F.c_str(), median(total));
    std::printf("FIGURE %s.navbake_ms %.2f ms\n", F.c_str(), median(bake));
  }
  std::error_code ec;
  fs::remove_all(tmp, ec);
  return 0;
}
