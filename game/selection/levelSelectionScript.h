#pragma once
// The vehicle modes' level lists: the forest list (levelSelectionScript) and its twin,
// the train list (TrainlevelSelectionScript). One implementation; the twins differ only
// in their stored keys, the scenes they load and one log line, held in a ModeListKind.
//
// A list has one lock cover (forestLevels) and one selection mark (forestSelectedLevel)
// per level; element n-1 belongs to level n. At start every cover is shown, then the
// first "unlocked count" levels are opened; an all-unlocked flag of 1 leaves the covers
// as the scene made them (inactive) and hides the unlock-all button.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

/// What sets the forest and the train lists apart.
struct ModeListKind {
  std::string_view allUnlockedKey;  ///< 1 = every level of the list open
  std::string_view unlockedCountKey;
  int32_t unlockedCountDefault;
  std::string_view chosenLevelKey;  ///< written with the clicked level number
  bool playUsesSceneToLoad;         ///< false: play loads "GamePlayForest"
  std::string_view freeModeScene;
  bool logsAllUnlocked;  ///< the forest list logs the flag at start
};

class levelSelectionScript : public engine::Component {
 public:
  levelSelectionScript();

  /// Per level, its lock cover; an active cover shows the level as locked.
  std::vector<engine::Handle<engine::Object>> forestLevels;
  /// Per level, its selection mark.
  std::vector<engine::Handle<engine::Object>> forestSelectedLevel;
  /// The level-list panel.
  engine::Handle<engine::Object> forestLevel;
  engine::Handle<engine::Object> Loading;
  /// The unlocked count read at start.
  int32_t totalUnlockedLevel = 0;
  /// The scene a level click hands to sceneToLoad.
  std::string GameMode;
  engine::Handle<engine::Object> unlockbutton;

  void start() override;
  void update() override;

  /// A level button (`index` one-based): stores it, sets sceneToLoad to GameMode and
  /// marks that level alone.
  void forestLevelClicked(int32_t index);
  /// The play button: loads the list's play scene.
  void playuttonlicked();
  /// The free-mode button: loads the list's free-mode scene.
  void FreeMode();
  /// Opens every level of the list for good and hides the unlock-all button. Free.
  void UnlockButtonClicked();
  /// Shows the level-list panel.
  void ForestLevelClicked();
  /// Hides the level-list panel.
  void BackToModeSelection();
  /// Loads "Mode Selection Menu".
  void GAmeMode();
  /// Loads "MainMenu".
  void Home();
  /// Shows every lock cover, hides every selection mark and the panel.
  void InactiveAllButtons();

 protected:
  explicit levelSelectionScript(const ModeListKind& kind) : kind_(kind) {}

 private:
  static void show(const engine::Handle<engine::Object>& o, bool on);
  void loadScene(std::string_view name);

  const ModeListKind& kind_;
};

}  // namespace game
