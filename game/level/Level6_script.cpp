#include "game/level/Level6_script.h"

#include "game/level/Manager.h"

namespace game {

void Level6_script::awake() { instance = this; }

engine::Routine Level6_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0:
      place(m);
      play(m, "InteractHand");
      co_await engine::wait(1.0);
      play(m, "Stand");
      show(LightFire, "LightFire");
      break;
    case 1:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      show(BowlInHand, "BowlInHand");
      break;
    case 2:
      place(m);
      play(m, "Watering");
      break;
    case 3:
      place(m);
      play(m, "InteractHand");
      co_await engine::wait(1.0);
      play(m, "Stand");
      hide(BowlInHand, "BowlInHand");
      show(Bowl_placed, "Bowl_placed");
      break;
    case 4:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      show(TrayInHand, "TrayInHand");
      break;
    case 5:
      place(m);
      play(m, "Watering");
      co_await engine::wait(1.0);
      m.Carrying = true;
      hide(Bowl_placed, "Bowl_placed");
      hide(LightFire, "LightFire");
      hide(TrayInHand, "TrayInHand");
      show(Tray_Soup_InHand, "Tray_Soup_InHand");
      break;
    case 6:
      place(m);
      play(m, "Watering");
      co_await engine::wait(0.8);
      m.Carrying = false;
      hide(Tray_Soup_InHand, "Tray_Soup_InHand");
      show(Tray_Soup_Placed, "Tray_Soup_Placed");
      co_await engine::wait(2.0);
      m.LevelCompleteMethod();
      break;
    default: break;
  }
  co_return;
}

}  // namespace game
