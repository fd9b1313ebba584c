// Workload R in full, through the runtime: N movers with per-frame updates and tags, N/5
// of them with a timer routine, plus the physics part through the collider components:
// 50 trigger boxes, a floor, a character moved through its CharacterController by a
// small component at 8 m/s under gravity, and 10 rays straight down per fixed step.
// Frames of 1/60 s, fixed steps of 0.02 s; 60 warm-up frames, then FRAMES measured.
// Counters cover the whole run (warm-up included), as the peer counts them.
//   bench_workload_r [FRAMES] [N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "WorkloadR.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/components/physics/PhysicsSystem.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"

namespace {
std::atomic<long> g_allocs{0};
}

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

struct Result {
  double usPerFrame, p99;
  double allocsPerFrame;
};

Result runOnce(int n, int frames) {
  auto physics = makeBulletPhysics();
  services().physics = physics.get();
  Result r{};
  {
    World w(standardWorldContext());
    PhysicsSystem system(w);
    workload::build(w, n);

    const float dt = 1.0f / 60;
    for (int f = 0; f < 60; ++f) w.frame(dt);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    long a0 = g_allocs.load();
    for (int f = 0; f < frames; ++f) {
      auto t0 = std::chrono::steady_clock::now();
      w.frame(dt);
      times.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    long allocs = g_allocs.load() - a0;
    double total = 0;
    for (double t : times) total += t;
    std::sort(times.begin(), times.end());
    r = {total / frames, times[static_cast<size_t>(frames * 0.99)], double(allocs) / frames};
  }
  services().physics = nullptr;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
  std::vector<int> sizes = {100, 1000, 10000};
  if (argc > 2) sizes = {std::atoi(argv[2])};
  for (int n : sizes) {
    Result r = runOnce(n, frames);
    std::printf("FIGURE R.N%d.us_per_frame %.2f us\n", n, r.usPerFrame);
    std::printf("FIGURE R.N%d.p99_us %.2f us\n", n, r.p99);
    std::printf("FIGURE R.N%d.trigger_enters %ld\n", n, workload::counters().enters);
    std::printf("FIGURE R.N%d.trigger_exits %ld\n", n, workload::counters().exits);
    std::printf("FIGURE R.N%d.ray_hits %ld\n", n, workload::counters().rayHits);
    std::printf("FIGURE R.N%d.wakeups %ld\n", n, workload::counters().wakes);
    std::printf("FIGURE R.N%d.allocs_per_frame %.3f\n", n, r.allocsPerFrame);
    std::fflush(stdout);
  }
  return 0;
}
