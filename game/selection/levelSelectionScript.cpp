/*
 * Runs a level-list screen from stored progress. At start the stored flag and count decide which
 * lock covers show, and then the panel opens. A level click only records the choice, in the
 * settings store and in GameConstant::sceneToLoad; the play and free-mode handlers set IsFreeMode
 * and show the loading object before they ask for a scene. Both lists share these methods, which
 * branch only on the fields of kind_.
 */
#include "game/selection/levelSelectionScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/selection/TrainlevelSelectionScript.h"
#include "game/state/GameConstant.h"
#include "game/state/GameStore.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"
#include "game/ui/SoundManager.h"

namespace game {
namespace {

// Components keep a reference to their kind, not a copy, so both kinds live at namespace scope and
// outlast the screens that use them.
const ModeListKind kForest{keys::TrafficModeAllLevelsUnlocked,
                           keys::ForestLevelUnlocked,
                           keys::defaults::ForestLevelUnlocked,
                           keys::forestLevelNumber,
                           false,
                           SceneCatalogue::GamePlayForest,
                           true};
const ModeListKind kTrain{keys::TrainModeAllLevelsUnlocked,
                          keys::TrainLevelUnlocked,
                          keys::defaults::TrainLevelUnlocked,
                          keys::TrainLevelNumber,
                          true,
                          SceneCatalogue::Train_Mode,
                          false};

engine::SettingsStore& store() { return GameStore::get("level list"); }

}  // namespace

levelSelectionScript::levelSelectionScript() : kind_(kForest) {}

TrainlevelSelectionScript::TrainlevelSelectionScript() : levelSelectionScript(kTrain) {}

void levelSelectionScript::show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.get()) obj->setActive(on);
}

void levelSelectionScript::start() {
  show(Loading, false);
  const int32_t allUnlocked = store().getInt(kind_.allUnlockedKey, 0);
  if (kind_.logsAllUnlocked) engine::log(std::to_string(allUnlocked));
  // Covers must all be shown before the loop below hides the open ones. InactiveAllButtons also
  // hides the panel, which ForestLevelClicked shows again further down.
  if (allUnlocked == 1) show(unlockbutton, false);
  else InactiveAllButtons();
  totalUnlockedLevel = store().getInt(kind_.unlockedCountKey, kind_.unlockedCountDefault);
  // A negative count becomes 0 before the cast, since as size_t it would turn huge and open the
  // whole list. With 10 covers, a count of 3 hides elements 0 to 2 and a count of 12 hides all
  // ten.
  const auto open = static_cast<size_t>(std::max(totalUnlockedLevel, 0));
  for (size_t i = 0; i < std::min(open, forestLevels.size()); ++i) show(forestLevels[i], false);
  ForestLevelClicked();
  SoundManager::PlaySound(NameOfSounds::MainMenu);
}

void levelSelectionScript::update() {
  engine::InputService* in = engine::services().input;
  if (!in || !in->keyDown(engine::Key::Back)) return;
  engine::log("Escape button pressed and game is quit ");
  loadScene(SceneCatalogue::MainMenu);
}

void levelSelectionScript::forestLevelClicked(int32_t index) {
  SoundManager::PlaySound(NameOfSounds::Button);
  store().setInt(kind_.chosenLevelKey, index);
  GameConstant::sceneToLoad = GameMode;
  // The index is one-based: a click on level 3 shows element 2 and hides the other marks.
  for (size_t i = 0; i < forestSelectedLevel.size(); ++i)
    show(forestSelectedLevel[i], static_cast<int64_t>(i) + 1 == index);
}

void levelSelectionScript::playuttonlicked() {
  GameConstant::IsFreeMode = false;
  SoundManager::PlaySound(NameOfSounds::Button);
  show(Loading, true);
  if (kind_.playUsesSceneToLoad) loadScene(GameConstant::sceneToLoad);
  else loadScene(SceneCatalogue::GamePlayForest);
}

void levelSelectionScript::FreeMode() {
  SoundManager::PlaySound(NameOfSounds::Button);
  GameConstant::IsFreeMode = true;
  show(Loading, true);
  // Set to the forest scene for both lists, although the scene loaded next comes from kind_.
  GameConstant::sceneToLoad = std::string(SceneCatalogue::GamePlayForest);
  loadScene(kind_.freeModeScene);
}

void levelSelectionScript::UnlockButtonClicked() {
  for (const auto& cover : forestLevels) show(cover, false);
  // The flag is what makes the unlock last: the next start sees 1 and skips showing the covers.
  // The stored level count stays as it was.
  store().setInt(kind_.allUnlockedKey, 1);
  show(unlockbutton, false);
}

void levelSelectionScript::ForestLevelClicked() { show(forestLevel, true); }

void levelSelectionScript::BackToModeSelection() { show(forestLevel, false); }

void levelSelectionScript::GAmeMode() { loadScene(SceneCatalogue::ModeSelectionMenu); }

void levelSelectionScript::Home() {
  SoundManager::PlaySound(NameOfSounds::Button);
  loadScene(SceneCatalogue::MainMenu);
}

void levelSelectionScript::InactiveAllButtons() {
  for (const auto& cover : forestLevels) show(cover, true);
  for (const auto& mark : forestSelectedLevel) show(mark, false);
  show(forestLevel, false);
}

void levelSelectionScript::loadScene(std::string_view name) { world().scenes().load(name); }

}  // namespace game
