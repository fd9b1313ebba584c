#pragma once
// The household level grid (scene "LevelSelection"): one button per household level,
// opened once the level before it is completed; a button stores its level's index under
// "SelectedLevel" and loads "Gameplay".
//
// Each element of LevelButtons is a button object with an Image, a Button and, as its
// second child (child index 1), the lock mark. Element n-1 is opened by "Level" + n = 1,
// so completing the level of index i opens the button of the level of index i + 1.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

class LevelSelection : public engine::Component {
 public:
  /// The buttons that can be locked, in level order.
  std::vector<engine::Handle<engine::Object>> LevelButtons;
  /// The loading screen shown while "Gameplay" loads.
  engine::Handle<engine::Object> Loading;

  void onEnable() override;
  void start() override;

  /// Opens the buttons of the unlocked levels; never locks one.
  void RefreshData();
  /// Shows Loading, stores `levelno` (zero-based) under "SelectedLevel", loads "Gameplay".
  void selectlevel(int32_t levelno);
  /// Loads the main menu (build position 1).
  void backtoMainMenu();
  /// The unlock-all button: no effect.
  void unlockAllLevel();
};

}  // namespace game
