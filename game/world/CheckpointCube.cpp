/*
 * Entering publishes this object as the level manager's current trigger and shows the button;
 * leaving undoes both. The manager is looked up at each event, so no pointer to it is held between
 * them.
 */
#include "game/world/CheckpointCube.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "game/level/Manager.h"

namespace game {

namespace {
void setActive(const engine::ObjectRef& o, bool on) {
  if (auto* p = o.get()) p->setActive(on);
}
}  // namespace

void CheckpointCube::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // A missing manager skips only the registration; the button is shown all the same.
  if (auto* m = Manager::instance.get()) m->CurrentTrigger = &object();
  else engine::log("CheckpointCube " + object().path() + ": no level manager in the scene");
  setActive(InteractButton, true);
}

void CheckpointCube::onTriggerExit(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // Cleared whichever cube set it: leaving A after entering B leaves no current trigger.
  if (auto* m = Manager::instance.get()) m->CurrentTrigger = nullptr;
  setActive(InteractButton, false);
}

// Covers a cube switched off while the player is still inside: the button goes without waiting for
// an exit call.
void CheckpointCube::onDisable() {
  setActive(InteractButton, false);
  engine::log("Eror kyu Aa rha");
}

}  // namespace game
