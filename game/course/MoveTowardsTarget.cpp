/*
 * On enabling, may pick the target from the stored truck number; each frame then steps the object
 * forward and turns it.
 */
#include "game/course/MoveTowardsTarget.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {

void MoveTowardsTarget::onEnable() {
  if (!standing) return;
  const int n = GameStore::get("MoveTowardsTarget")
                    .getInt(keys::SelectedTruck, keys::defaults::SelectedTruck);
  if (allTargets.empty()) return;
  // For n = 0 this wraps to a huge index, which the range check below replaces before it is used;
  // n = 3 gives entry 2.
  size_t k = static_cast<size_t>(n - 1);
  if (n < 1 || n > static_cast<int>(allTargets.size())) {
    // As the truck shown for such a number is the first, so is its target.
    engine::log("MoveTowardsTarget " + object().path() + ": SelectedTruck " + std::to_string(n) +
                " is not between 1 and " + std::to_string(allTargets.size()) + "; using 1");
    k = 0;
  }
  target = allTargets[k];
}

void MoveTowardsTarget::update() {
  engine::Object& me = object();
  // The step uses last frame's heading; the turn below takes effect on the next step.
  me.setPosition(me.position() + me.forward() * (speed * world().time().deltaTime));
  if (engine::Object* t = target.get()) me.lookAt(t->position());
}

}  // namespace game
