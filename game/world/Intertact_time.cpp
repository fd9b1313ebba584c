/*
 * Entry filters by the visitor's tag and then by the spot's own tag before it selects the slot and
 * shows the button; leaving or being disabled hides the button but keeps the slot selected.
 */
#include "game/world/Intertact_time.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "game/level/Manager.h"

namespace game {

void Intertact_time::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  Manager* m = Manager::instance.get();
  if (!m) {
    engine::log("Intertact_time " + object().path() + ": no level manager in the scene");
    return;
  }
  // Carrying blocks only a pick-up spot. A drop spot passes whether or not something is carried,
  // and a spot with neither tag does nothing.
  if (object().compareTag("_Pick")) {
    if (m->Carrying) return;
  } else if (!object().compareTag("_Drop")) {
    return;
  }
  m->BoxGrabCount = index;
  if (auto* b = btn.get()) b->setActive(true);
}

void Intertact_time::onTriggerExit(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (auto* b = btn.get()) b->setActive(false);
}

void Intertact_time::onDisable() {
  if (auto* b = btn.get()) b->setActive(false);
}

}  // namespace game
