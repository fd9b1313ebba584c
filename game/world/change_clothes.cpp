/*
 * Dresses the model once at start, then lets a coroutine step through the three objects on game
 * time.
 */
#include "game/world/change_clothes.h"

#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/level/SkinMaterial.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {

namespace {
void setActive(const engine::ObjectRef& o, bool on) {
  if (auto* p = o.get()) p->setActive(on);
}
}  // namespace

void change_clothes::start() {
  if (GameStore::get("change_clothes").getInt(keys::mom, 0) == 1)
    SkinMaterial::apply(object().child(0), bluetop, "change_clothes");
  if (first) startRoutine(sequence());
}

engine::Routine change_clothes::sequence() {
  // Counted from the start, `first` shows from 3 to 5 s, `second` from 7 to 9 s, and `third` from
  // 11 s on, with nothing here to hide it again.
  co_await engine::wait(3.0);
  setActive(first, true);
  co_await engine::wait(2.0);
  setActive(first, false);
  co_await engine::wait(2.0);
  setActive(second, true);
  co_await engine::wait(2.0);
  setActive(second, false);
  co_await engine::wait(2.0);
  setActive(third, true);
}

}  // namespace game
