#pragma once
// The scene of workload R, shared by the stepping benchmark and the cold-start benchmark:
// N movers with per-frame updates and one of 8 tags, N/5 of them with a timer routine,
// 50 trigger boxes, a floor, and a character run back and forth at 8 m/s under gravity
// through its CharacterController, casting 10 rays straight down every fixed step.

#include <cmath>
#include <string>

#include "engine/components/physics/BoxCollider.h"
#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/Physics.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace workload {

/// What the workload did, to prove both sides did the same work.
struct Counters {
  long wakes = 0, enters = 0, exits = 0, rayHits = 0;
};

inline Counters& counters() {
  static Counters c;
  return c;
}

struct Mover : engine::Component {
  glm::vec3 base{0}, acc{0};
  float phase = 0, speed = 1;
  void update() override {
    phase += world().time().deltaTime * speed;
    glm::vec3 off(std::cos(phase) * 0.5f, 0.0f, std::sin(phase) * 0.5f);
    acc = glm::mix(acc, off, 0.1f);
    object().local().position = base + acc;
  }
};

inline engine::Routine ticker(double period) {
  while (true) {
    co_await engine::wait(period);
    ++counters().wakes;
  }
}

// Runs the character back and forth through the volumes and casts the rays, each step.
struct Runner : engine::Component {
  engine::CharacterController* controller = nullptr;
  float direction = 1, verticalSpeed = 0;
  void awake() override { controller = object().get<engine::CharacterController>(); }
  void fixedUpdate() override {
    const float dt = world().time().fixedDeltaTime;
    float px = object().position().x;
    for (int i = 0; i < 10; ++i) {
      glm::vec3 from(px + 0.5f * static_cast<float>(i), 5, static_cast<float>(i % 3) - 1);
      if (engine::raycast(world(), from, {0, -1, 0}, 10)) ++counters().rayHits;
    }
    if (px > 200.0f) direction = -1;
    else if (px < -4.0f) direction = 1;
    verticalSpeed -= 9.8f * dt;
    if (controller->Move({8.0f * direction * dt, verticalSpeed * dt, 0}) & engine::CollisionBelow)
      verticalSpeed = 0;
  }
  void onTriggerEnter(engine::Collider&) override { ++counters().enters; }
  void onTriggerExit(engine::Collider&) override { ++counters().exits; }
};

inline void box(engine::World& w, glm::vec3 at, glm::vec3 size, bool trigger) {
  engine::Object* o = w.create("box");
  o->local().position = at;
  auto* b = o->addComponent<engine::BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  b->refresh();
}

/// Builds the workload in `w` (whose physics service and system are installed) and
/// resets the counters.
inline void build(engine::World& w, int n) {
  static const char* kTags[8] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
  counters() = {};
  for (int i = 0; i < n; ++i) {
    engine::Object* o = w.create("m" + std::to_string(i));
    o->setTag(kTags[i % 8]);
    auto* m = o->addComponent<Mover>();
    m->base = glm::vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100));
    m->speed = 0.5f + static_cast<float>(i % 7) * 0.25f;
    if (i < n / 5) m->startRoutine(ticker(0.1 + (i % 10) * 0.05));
  }
  box(w, {100, -0.5f, 0}, {1000, 1, 100}, false);
  for (int i = 0; i < 50; ++i) box(w, {4.0f * static_cast<float>(i), 1, 0}, {2, 4, 4}, true);
  engine::Object* ch = w.create("character");
  ch->local().position = {-3, 1, 0};
  auto* cc = ch->addComponent<engine::CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;  // a 1 m cylinder between the caps
  cc->refresh();
  ch->addComponent<Runner>();
}

}  // namespace workload
