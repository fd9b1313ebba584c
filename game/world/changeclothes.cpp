/*
 * Reacts to the player's entry in two stages: the image and display children change at once, and
 * the coroutine changes the materials a second later.
 */
#include "game/world/changeclothes.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/level/SkinMaterial.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {

void changeclothes::start() { Player = world().findWithTag("Player"); }

void changeclothes::onTriggerEnter(engine::Collider& other) {
  engine::log(other.object().name());
  if (!other.object().compareTag("Player")) return;
  if (auto* img = AnimatedImage.get()) img->setActive(true);
  if (engine::Object* c0 = object().child(0)) {
    c0->setActive(true);
    if (engine::Object* c1 = object().child(1)) c1->setActive(false);
  }
  startRoutine(dress());
}

engine::Routine changeclothes::dress() {
  co_await engine::wait(1.0);
  // Resolved after the wait, since the player may have gone during that second.
  engine::Object* p = Player.get();
  if (!p) {
    engine::log("changeclothes " + object().path() + ": no object tagged Player to dress");
    co_return;
  }
  // With nothing stored, `mom` falls back to 0 and picks `top`; any other value picks `bluetop`.
  // `Bottom` is applied either way.
  const int mom = GameStore::get("changeclothes").getInt(keys::mom, 0);
  SkinMaterial::apply(p->child(0), mom != 0 ? bluetop : top, "changeclothes");
  SkinMaterial::apply(p->child(1), Bottom, "changeclothes");
}

}  // namespace game
