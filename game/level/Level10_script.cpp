#include "game/level/Level10_script.h"

#include "game/level/Manager.h"

namespace game {

void Level10_script::awake() { instance = this; }

engine::Routine Level10_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0:
      place(m);
      play(m, "Wakeup");
      break;
    case 1:
      place(m);
      play(m, "Watering");
      co_await engine::wait(1.0);
      m.Carrying = true;
      show(TrayInHand, "TrayInHand");
      hide(Soup_tray_1, "Soup_tray_1");
      break;
    case 2:
      place(m);
      m.Carrying = false;
      play(m, "Watering");
      co_await engine::wait(1.0);
      hide(TrayInHand, "TrayInHand");
      show(Soup_tray_2, "Soup_tray_2");
      break;
    case 3:
      place(m);
      play(m, "LetsGo");
      co_await engine::wait(1.0);
      hide(Husband_sit, "Husband_sit");
      show(Husband_Ready, "Husband_Ready");
      break;
    case 4:
      hide(Husband_Ready, "Husband_Ready");
      hide(GarageCar, "GarageCar");
      break;
    case 5: m.LevelCompleteMethod(); break;
    default: break;
  }
  co_return;
}

}  // namespace game
