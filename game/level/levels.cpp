/*
 * Deactivates a list of objects at start, then, if a delay is set, runs a timed swap of cutscene
 * objects.
 */
#include "game/level/levels.h"

#include "engine/core/Log.h"

namespace game {

void levels::start() {
  for (auto& o : turnOff)
    if (auto* p = o.get()) p->setActive(false);
  if (time == 0.0f) return;
  // Checked before the routine starts, because opening() indexes entries 0 to 2 unchecked.
  if (cutscene.size() < 3) {
    engine::log("levels " + object().path() + ": cutscene needs three objects, has " +
                std::to_string(cutscene.size()));
    return;
  }
  startRoutine(opening());
}

engine::Routine levels::opening() {
  co_await engine::wait(time);
  // With time = 2, [2] appears at 2 s and the others go at 3 s, so they overlap for one second.
  if (auto* p = cutscene[2].get()) p->setActive(true);
  co_await engine::wait(1.0);
  if (auto* p = cutscene[0].get()) p->setActive(false);
  if (auto* p = cutscene[1].get()) p->setActive(false);
}

}  // namespace game
