/*
 * Schedules MainMenu by name, and there chooses between showing the policy panel and loading the
 * menu scene.
 */
#include "game/ui/Splash.h"

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"

namespace game {

void Splash::start() { invoke("MainMenu", 2.5); }

void Splash::MainMenu() {
  engine::Object* panel = policyPanel.get();
  // Only a stored 1 counts as accepted. With no panel assigned there is nothing to show, so the
  // menu loads whatever is stored.
  if (panel && GameStore::get("Splash").getInt(keys::PolicyAgreed) != 1) {
    panel->setActive(true);
    return;
  }
  world().scenes().load(SceneCatalogue::MainMenuPosition);
}

}  // namespace game
