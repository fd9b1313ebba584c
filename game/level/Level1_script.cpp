#include "game/level/Level1_script.h"

#include "game/level/Manager.h"

namespace game {

void Level1_script::awake() { instance = this; }

engine::Routine Level1_script::RunTask(Manager& m, int task) {
  (void)m;
  (void)task;
  co_return;
}

}  // namespace game
