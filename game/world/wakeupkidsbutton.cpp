#include "game/world/wakeupkidsbutton.h"

#include "engine/components/physics/Collider.h"

namespace game {

// Runs again while the player stays, so a button hidden by other code comes back until she leaves.
void wakeupkidsbutton::onTriggerStay(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (auto* b = button.get()) b->setActive(true);
}

void wakeupkidsbutton::onTriggerExit(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (auto* b = button.get()) b->setActive(false);
}

}  // namespace game
