#include "game/level/Level4_script.h"

#include "game/level/Manager.h"

namespace game {

void Level4_script::awake() { instance = this; }

engine::Routine Level4_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0: hide(GarageCar1, "GarageCar1"); break;
    case 1:
      sendOff(Husband, "Husband");
      enableIntoCar(Husband, "Husband");
      makeTrigger(Husband, "Husband");
      hide(m.CarUI, "CarUI");
      break;
    case 2:
      hide(m.CarUI, "CarUI");
      m.LevelCompleteMethod();
      break;
    default: break;
  }
  co_return;
}

}  // namespace game
