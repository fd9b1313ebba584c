// Workload R, physics part: 50 trigger boxes in a row on a long floor, a character
// capsule running back and forth through them at 8 m/s under gravity, and 10 rays
// straight down per physics step. Frames of 1/60 s drive 50 Hz fixed steps through an
// accumulator, as the runtime's main loop does: 60 warm-up frames, then 3,000 measured.
//
// Prints one FIGURE line per figure. Heap allocations are counted twice: by a replaced
// global operator new (C++ allocations), and at malloc (everything, Bullet's own
// aligned allocator included, which bypasses operator new).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/backends/bullet/BulletPhysics.h"

// --- Allocation counting ------------------------------------------------------------------

namespace {
std::size_t gNews = 0;
std::size_t gMallocs = 0;
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
  ++gMallocs;
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
  ++gMallocs;
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
  ++gMallocs;
  return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
  ++gMallocs;
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
  ++gMallocs;
  *out = __libc_memalign(align, n);
  return *out ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }
}

void* operator new(std::size_t n) {
  ++gNews;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  ++gNews;
  std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// --- The workload -----------------------------------------------------------------------

namespace {

using namespace engine;

constexpr int kTriggers = 50;
constexpr int kRays = 10;
constexpr int kWarmFrames = 60;
constexpr int kFrames = 3000;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr float kFixedStep = 0.02f;
constexpr float kSpeed = 8.0f;
constexpr float kGravity = 9.8f;

struct Counters {
  long enters = 0;
  long exits = 0;
  long rayHits = 0;
};

class Workload {
 public:
  Workload() : physics_(makeBulletPhysics()) {
    physics_->createCollider(
        {.shape = ShapeDef::box({500, 0.5f, 50}), .transform = {.position = {100, -0.5f, 0}}});
    for (int i = 0; i < kTriggers; ++i) {
      physics_->createCollider({.shape = ShapeDef::box({1, 2, 2}),
                                .isTrigger = true,
                                .userData = static_cast<uint64_t>(i + 1),
                                .transform = {.position = {4.0f * i, 1, 0}}});
    }
    character_ =
        physics_->createCharacter({.radius = 0.4f, .height = 1.0f, .position = {-3, 1, 0}});
  }

  /// One frame of 1/60 s: as many fixed steps as the accumulator holds.
  void frame() {
    accumulator_ += kFrameTime;
    while (accumulator_ >= kFixedStep) {
      accumulator_ -= kFixedStep;
      fixedStep();
    }
  }

  const Counters& counters() const { return counters_; }
  float x() const { return physics_->getTransform(character_).position.x; }

 private:
  void fixedStep() {
    castRays();
    moveCharacter();
    physics_->step(kFixedStep);
    for (const ContactEvent& e : physics_->events()) {
      if (e.kind == ContactKind::TriggerEnter) ++counters_.enters;
      if (e.kind == ContactKind::TriggerExit) ++counters_.exits;
    }
  }

  // As the game's motor does: vertical speed builds up in the air, ground clears it.
  void moveCharacter() {
    float px = x();
    if (px > kTriggers * 4.0f) direction_ = -1;
    else if (px < -4.0f) direction_ = 1;
    verticalSpeed_ -= kGravity * kFixedStep;
    glm::vec3 d(kSpeed * direction_ * kFixedStep, verticalSpeed_ * kFixedStep, 0);
    if (physics_->move(character_, d).below) verticalSpeed_ = 0;
  }

  void castRays() {
    float px = x();
    for (int i = 0; i < kRays; ++i) {
      glm::vec3 from(px + 0.5f * i, 5, static_cast<float>(i % 3) - 1);
      if (physics_->raycast(from, {0, -1, 0}, 10)) ++counters_.rayHits;
    }
  }

  std::unique_ptr<PhysicsService> physics_;
  ColliderId character_;
  double accumulator_ = 0;
  float direction_ = 1;
  float verticalSpeed_ = 0;
  Counters counters_;
};

}  // namespace

int main() {
  Workload w;
  for (int i = 0; i < kWarmFrames; ++i) w.frame();

  std::vector<double> frameUs(kFrames);
  std::size_t news0 = gNews, mallocs0 = gMallocs;
  auto start = std::chrono::steady_clock::now();
  auto last = start;
  for (int i = 0; i < kFrames; ++i) {
    w.frame();
    auto now = std::chrono::steady_clock::now();
    frameUs[i] = std::chrono::duration<double, std::micro>(now - last).count();
    last = now;
  }
  double totalUs = std::chrono::duration<double, std::micro>(last - start).count();
  double newsPerFrame = double(gNews - news0) / kFrames;
  double mallocsPerFrame = double(gMallocs - mallocs0) / kFrames;
  std::sort(frameUs.begin(), frameUs.end());

  const Counters& c = w.counters();
  std::printf("FIGURE R.physics.us_per_frame %.2f us\n", totalUs / kFrames);
  std::printf("FIGURE R.physics.p99_frame %.2f us\n", frameUs[kFrames * 99 / 100]);
  std::printf("FIGURE R.physics.trigger_enters %ld\n", c.enters);
  std::printf("FIGURE R.physics.trigger_exits %ld\n", c.exits);
  std::printf("FIGURE R.physics.ray_hits %ld\n", c.rayHits);
  std::printf("FIGURE R.physics.allocs_per_frame %.3f\n", newsPerFrame);
  std::printf("FIGURE R.physics.mallocs_per_frame %.3f\n", mallocsPerFrame);
  std::printf("FIGURE R.physics.final_x %.2f\n", w.x());
  return 0;
}
