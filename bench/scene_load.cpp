// Workload L: a scene file of N objects, each with a name, a transform, one of 8 tags, an
// active flag and one component with 3 number fields. Times reading the file, creating
// the objects, and their creation, enable and start callbacks. Median of 5 loads.
//   bench_scene_load [N...]
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"
#include "engine/services/StandardWorld.h"

namespace fs = std::filesystem;

namespace {

// The callbacks only bump a counter, so the measured time is mostly the engine's work and not the
// component's.
struct Spinner : engine::Component {
  float speed = 0, phase = 0, radius = 0;
  int woke = 0;
  void awake() override { ++woke; }
  void onEnable() override { ++woke; }
  void start() override { ++woke; }
};

void writeScene(const fs::path& file, int n) {
  std::ofstream out(file);
  out << "{\"objects\": [\n";
  for (int i = 0; i < n; ++i) {
    // The comma goes in front of every object but the first, because JSON allows none after the
    // last. With n of 0 the array is simply empty.
    out << (i ? ",\n" : "") << "{\"name\": \"m" << i << "\", \"tag\": \"tag" << i % 8
        << "\", \"active\": true, \"position\": [" << i % 100 << ", 0, " << i / 100
        << "], \"components\": [{\"type\": \"Spinner\", \"fields\": {\"speed\": "
        << 0.5 + (i % 7) * 0.25 << ", \"phase\": 0, \"radius\": 0.5}}]}";
  }
  // The stream is flushed and closed when it goes out of scope on return, so the file is complete
  // before the first load reads it.
  out << "\n]}\n";
}

// Each call builds a fresh World, so no load meets objects left by the one before. Building the
// World and tearing it down both fall outside the two clock readings.
double loadMs(engine::SceneData& data, const std::string& name) {
  engine::World w(engine::standardWorldContext());
  w.scenes().setSource(&data);
  w.scenes().setBuildList({name});
  auto t0 = std::chrono::steady_clock::now();
  if (!w.scenes().loadNow(name)) std::exit(1);
  w.frame(1.0f / 60);  // the start callbacks
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  // The type and field names must match the strings writeScene puts in the file.
  engine::Registry::instance()
      .add<Spinner>("Spinner")
      .field("speed", &Spinner::speed)
      .field("phase", &Spinner::phase)
      .field("radius", &Spinner::radius);
  std::vector<int> sizes = {1000, 10000};
  if (argc > 1) {
    sizes.clear();
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  }
  // The process id keeps two benchmarks running at once out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("fd-bench-load-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  engine::setLogToStdout(false);
  engine::SceneData data(dir, engine::Registry::instance());
  for (int n : sizes) {
    std::string name = "Load" + std::to_string(n);
    // The file's base name is also the scene name that loadMs asks for, such as Load1000.
    writeScene(dir / "scenes" / (name + ".json"), n);
    std::vector<double> ms;
    for (int k = 0; k < 5; ++k) ms.push_back(loadMs(data, name));
    std::sort(ms.begin(), ms.end());
    // Element 2 of the five sorted times is the median, so one slow load, such as a first one with
    // cold caches, does not move the figure.
    std::printf("FIGURE L.N%d.load_ms %.2f ms\n", n, ms[2]);
  }
  fs::remove_all(dir);
  return 0;
}
