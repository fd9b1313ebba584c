// Workload R, the runtime part: N movers with per-frame updates, N/5 of them with a timer
// routine, stepped at 1/60 s with 50 Hz fixed steps. Prints FIGURE lines.
//   bench_runtime_r [N] [FRAMES]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace {
std::atomic<long> g_allocs{0};
}

// Replaces the global operator new so runOnce can count allocations. The library's default new[]
// forwards here and is counted too, while direct malloc calls are not.
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure, so a request for zero bytes asks
  // for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

long g_wakes = 0;
const char* kTags[8] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};

struct Mover : engine::Component {
  glm::vec3 base{0}, acc{0};
  float phase = 0, speed = 1;
  void update() override {
    phase += engine::time().deltaTime * speed;
    glm::vec3 off(std::cos(phase) * 0.5f, 0.0f, std::sin(phase) * 0.5f);
    // Eases a tenth of the way to the target each frame: from 0 towards a steady 0.5 it goes 0.05,
    // then 0.095.
    acc = glm::mix(acc, off, 0.1f);
    object().local().position = base + acc;
  }
};

// Never finishes by itself: it counts a wake-up after each wait and waits again.
engine::Routine ticker(double period) {
  while (true) {
    co_await engine::wait(period);
    ++g_wakes;
  }
}

struct Result {
  double usPerFrame, p99;
  long allocsPerFrame;
};

Result runOnce(int n, int frames) {
  // Reset at the start and not at the end, because main prints the count after runOnce has
  // returned. Wake-ups during the 60 warm-up frames are included.
  g_wakes = 0;
  engine::World w;
  for (int i = 0; i < n; ++i) {
    engine::Object* o = w.create("m" + std::to_string(i));
    o->setTag(kTags[i % 8]);
    auto* m = o->addComponent<Mover>();
    // Lays the movers out in rows of 100: number 250 stands at (50, 0, 2).
    m->base = glm::vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100));
    m->speed = 0.5f + static_cast<float>(i % 7) * 0.25f;
    if (i < n / 5) m->startRoutine(ticker(0.1 + (i % 10) * 0.05));
  }
  const float dt = 1.0f / 60;
  for (int f = 0; f < 60; ++f) w.frame(dt);
  std::vector<double> times;
  // Reserved before the allocation count is read, so that push_back does not add allocations of
  // its own to the measured frames.
  times.reserve(static_cast<size_t>(frames));
  long a0 = g_allocs.load();
  for (int f = 0; f < frames; ++f) {
    auto t0 = std::chrono::steady_clock::now();
    w.frame(dt);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  long allocs = g_allocs.load() - a0;
  double total = 0;
  for (double t : times) total += t;
  std::sort(times.begin(), times.end());
  // With 3000 frames the p99 is element 2970 of the sorted times. The allocation figure is a
  // whole-number division, so 2999 allocations in 3000 frames give 0.
  return {total / frames, times[static_cast<size_t>(frames * 0.99)], allocs / frames};
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 2 ? std::atoi(argv[2]) : 3000;
  std::vector<int> sizes = {100, 1000, 10000};
  if (argc > 1) sizes = {std::atoi(argv[1])};
  for (int n : sizes) {
    Result r = runOnce(n, frames);
    std::printf("FIGURE R.runtime.N%d.us_per_frame %.2f us\n", n, r.usPerFrame);
    std::printf("FIGURE R.runtime.N%d.p99_us %.2f us\n", n, r.p99);
    std::printf("FIGURE R.runtime.N%d.wakeups %ld\n", n, g_wakes);
    std::printf("FIGURE R.runtime.N%d.allocs_per_frame %ld\n", n, r.allocsPerFrame);
  }
  return 0;
}
