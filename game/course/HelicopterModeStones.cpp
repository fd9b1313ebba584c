/*
 * Each frame turns the object's z into the hazard flag, independently of hits. Collision and
 * trigger callbacks both lead to one hit handler, which counts bullets and starts a delayed
 * routine that ends the level.
 */
#include "game/course/HelicopterModeStones.h"

#include <array>

#include "engine/components/physics/Collider.h"
#include "engine/core/World.h"

namespace game {

namespace {

// `from` is the smaller z, so an object heading toward -z enters a window at `to`: -1700 lies in
// -1820 to -1560 and clears the flag.
struct Window {
  float from, to;
};
// Closed ranges of z, from the start of the course (positive z) toward its end.
constexpr std::array<Window, 9> kWindows{{{1400, 1430},
                                          {850, 935},
                                          {-200, 130},
                                          {-1820, -1560},
                                          {-3300, -2965},
                                          {-3950, -3733},
                                          {-6500, -6245},
                                          {-8550, -8370},
                                          {-9800, -9500}}};
// Everything at or beyond this z is a window for good.
constexpr float kLastWindow = -11080;

}  // namespace

bool HelicopterModeStones::inHazardWindow(float z) {
  if (z <= kLastWindow) return true;
  for (const Window& w : kWindows)
    if (w.from <= z && z <= w.to) return true;
  return false;
}

void HelicopterModeStones::update() { Vehicles_State = !inHazardWindow(object().position().z); }

void HelicopterModeStones::onCollisionEnter(engine::Collider& other) { hitBy(other); }

void HelicopterModeStones::onTriggerEnter(engine::Collider& other) { hitBy(other); }

void HelicopterModeStones::hitBy(engine::Collider& other) {
  if (!other.object().compareTag("Bullet")) return;
  // A further bullet within the delay is counted and starts its own wait, which only repeats the
  // same end state.
  ++bulletHits;
  startRoutine(wait());
}

engine::Routine HelicopterModeStones::wait() {
  co_await engine::wait(0.3);
  if (engine::Object* panel = Levelfail.get()) panel->setActive(true);
  world().time().timeScale = 0.0f;
}

}  // namespace game
