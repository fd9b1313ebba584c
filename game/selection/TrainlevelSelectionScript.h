#pragma once
// The train mode's level list: the forest list's twin with the train's keys; play loads
// the scene named by sceneToLoad and free mode loads "Train_Mode".

#include "game/selection/levelSelectionScript.h"

namespace game {

class TrainlevelSelectionScript : public levelSelectionScript {
 public:
  TrainlevelSelectionScript();
};

}  // namespace game
