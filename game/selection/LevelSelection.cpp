/*
 * Opens the level buttons that stored progress allows and starts the chosen level. Progress is
 * read from the settings store when the scene starts, and the choice is written to the store,
 * which carries it over the scene change.
 */
#include "game/selection/LevelSelection.h"

#include "engine/components/ui/Button.h"
#include "engine/components/ui/UiImage.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/ads/AdsManager.h"
#include "game/state/GameStore.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"

namespace game {

void LevelSelection::onEnable() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->RequestBanner();
}

void LevelSelection::start() {
  // Arriving from a paused game: time and sound run again.
  world().time().timeScale = 1.0f;
  world().time().masterVolume = 1.0f;
  RefreshData();
}

void LevelSelection::RefreshData() {
  engine::SettingsStore& store = GameStore::get("LevelSelection");
  for (size_t i = 0; i < LevelButtons.size(); ++i) {
    engine::Object* button = LevelButtons[i].get();
    // Elements count from 0 but keys from 1: element 0 reads the key for 1, which completing the
    // level of index 0 sets.
    if (!button || store.getInt(levelKey(static_cast<int32_t>(i + 1))) != 1) continue;
    if (auto* image = button->get<engine::UiImage>()) image->setEnabled(true);
    if (auto* control = button->get<engine::Button>()) control->interactable = true;
    if (engine::Object* lock = button->child(1)) lock->setActive(false);
  }
}

void LevelSelection::selectlevel(int32_t levelno) {
  if (engine::Object* loading = Loading.get()) loading->setActive(true);
  // Stored before the load is requested, so the number is in place when the new scene starts.
  GameStore::get("LevelSelection").setInt(keys::SelectedLevel, levelno);
  world().scenes().load(SceneCatalogue::Gameplay);
}

void LevelSelection::backtoMainMenu() { world().scenes().load(SceneCatalogue::MainMenuPosition); }

void LevelSelection::unlockAllLevel() {}

}  // namespace game
