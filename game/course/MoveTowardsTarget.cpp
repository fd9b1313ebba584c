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
  if (n < 1 || n > static_cast<int>(allTargets.size())) {
    // A truck number no target belongs to keeps the scene's target.
    engine::log("MoveTowardsTarget " + object().path() + ": SelectedTruck " + std::to_string(n) +
                " has no entry in allTargets (" + std::to_string(allTargets.size()) +
                "); the target stays");
    return;
  }
  target = allTargets[static_cast<size_t>(n - 1)];
}

void MoveTowardsTarget::update() {
  engine::Object& me = object();
  me.setPosition(me.position() + me.forward() * (speed * world().time().deltaTime));
  if (engine::Object* t = target.get()) me.lookAt(t->position());
}

}  // namespace game
