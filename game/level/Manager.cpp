#include "game/level/Manager.h"

#include "engine/core/World.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "game/state/StoredKeys.h"

namespace game {

engine::Handle<Manager> Manager::instance;

void Manager::awake() {
  instance = this;
  if (engine::SettingsStore* store = engine::services().settings)
    CurrentLevel = store->getInt(keys::SelectedLevel);
}

void Manager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void Manager::LevelComplete(int i) {
  for (engine::Object* o : world().findAllWithTag("complete"))
    if (auto* anim = o->get<engine::Animator>()) anim->SetBool("cry", true);
  startRoutine(wait(i));
}

engine::Routine Manager::wait(int i) {
  co_await engine::wait(i);
  if (Complete) Complete->setActive(true);
  engine::time().timeScale = 0;
  engine::time().masterVolume = 0;
  if (engine::SettingsStore* store = engine::services().settings) {
    int32_t selected = store->getInt(keys::SelectedLevel);
    if (store->getInt(keys::Level) < selected + 1) store->setInt(keys::Level, selected + 1);
  }
  engine::log("levelcomplete");
}

}  // namespace game
