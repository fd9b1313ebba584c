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

#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/components/physics/BoxCollider.h"
#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/Physics.h"
#include "engine/components/physics/PhysicsSystem.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/services/services.h"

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

long g_wakes = 0;
long g_enters = 0;
long g_exits = 0;
long g_rayHits = 0;
const char* kTags[8] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};

struct Mover : Component {
  glm::vec3 base{0}, acc{0};
  float phase = 0, speed = 1;
  void update() override {
    phase += time().deltaTime * speed;
    glm::vec3 off(std::cos(phase) * 0.5f, 0.0f, std::sin(phase) * 0.5f);
    acc = glm::mix(acc, off, 0.1f);
    object().local().position = base + acc;
  }
};

Routine ticker(double period) {
  while (true) {
    co_await wait(period);
    ++g_wakes;
  }
}

// Runs the character back and forth through the volumes and casts the rays, each step.
struct Runner : Component {
  CharacterController* controller = nullptr;
  float direction = 1, verticalSpeed = 0;
  void awake() override { controller = object().get<CharacterController>(); }
  void fixedUpdate() override {
    const float dt = time().fixedDeltaTime;
    float px = object().position().x;
    for (int i = 0; i < 10; ++i) {
      glm::vec3 from(px + 0.5f * static_cast<float>(i), 5, static_cast<float>(i % 3) - 1);
      if (raycast(from, {0, -1, 0}, 10)) ++g_rayHits;
    }
    if (px > 200.0f) direction = -1;
    else if (px < -4.0f) direction = 1;
    verticalSpeed -= 9.8f * dt;
    if (controller->Move({8.0f * direction * dt, verticalSpeed * dt, 0}) & CollisionBelow) verticalSpeed = 0;
  }
  void onTriggerEnter(Collider&) override { ++g_enters; }
  void onTriggerExit(Collider&) override { ++g_exits; }
};

void box(World& w, glm::vec3 at, glm::vec3 size, bool trigger) {
  Object* o = w.create("box");
  o->local().position = at;
  auto* b = o->addComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  b->refresh();
}

struct Result {
  double usPerFrame, p99;
  double allocsPerFrame;
};

Result runOnce(int n, int frames) {
  g_wakes = g_enters = g_exits = g_rayHits = 0;
  auto physics = makeBulletPhysics();
  services().physics = physics.get();
  Result r{};
  {
    World w;
    PhysicsSystem system(w);
    for (int i = 0; i < n; ++i) {
      Object* o = w.create("m" + std::to_string(i));
      o->setTag(kTags[i % 8]);
      auto* m = o->addComponent<Mover>();
      m->base = glm::vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100));
      m->speed = 0.5f + static_cast<float>(i % 7) * 0.25f;
      if (i < n / 5) m->startRoutine(ticker(0.1 + (i % 10) * 0.05));
    }
    box(w, {100, -0.5f, 0}, {1000, 1, 100}, false);
    for (int i = 0; i < 50; ++i) box(w, {4.0f * static_cast<float>(i), 1, 0}, {2, 4, 4}, true);
    Object* ch = w.create("character");
    ch->local().position = {-3, 1, 0};
    auto* cc = ch->addComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;  // a 1 m cylinder between the caps
    cc->refresh();
    ch->addComponent<Runner>();

    const float dt = 1.0f / 60;
    for (int f = 0; f < 60; ++f) w.frame(dt);
    std::vector<double> times;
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
    std::printf("FIGURE R.N%d.trigger_enters %ld\n", n, g_enters);
    std::printf("FIGURE R.N%d.trigger_exits %ld\n", n, g_exits);
    std::printf("FIGURE R.N%d.ray_hits %ld\n", n, g_rayHits);
    std::printf("FIGURE R.N%d.wakeups %ld\n", n, g_wakes);
    std::printf("FIGURE R.N%d.allocs_per_frame %.3f\n", n, r.allocsPerFrame);
    std::fflush(stdout);
  }
  return 0;
}
