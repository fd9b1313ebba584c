#include "game/level/Level7_script.h"

#include "game/level/Manager.h"

namespace game {

void Level7_script::awake() { instance = this; }

engine::Routine Level7_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0:
      play(m, "LetsGo");
      co_await engine::wait(1.0);
      sendOff(SchoolGirl, "SchoolGirl");
      sendOff(SchoolBoy, "SchoolBoy");
      makeTrigger(SchoolGirl, "SchoolGirl");
      makeTrigger(SchoolBoy, "SchoolBoy");
      break;
    case 1:
      place(m);
      play(m, "BagsAnim");
      co_await engine::wait(1.0);
      show(BagInHand, "BagInHand");
      hide(Kidbag_1, "Kidbag_1");
      hide(Kidbag_2, "Kidbag_2");
      break;
    case 2:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      show(BagPlaced, "BagPlaced");
      hide(BagInHand, "BagInHand");
      break;
    case 3:
      play(m, "LetsGo");
      co_await engine::wait(1.0);
      show(KidSit_1, "KidSit_1");
      show(KidSit_2, "KidSit_2");
      hide(SchoolGirl, "SchoolGirl");
      hide(SchoolBoy, "SchoolBoy");
      break;
    case 4:
      place(m);
      play(m, "Watering");
      co_await engine::wait(1.0);
      m.Carrying = true;
      show(TrayInHand, "TrayInHand");
      hide(KitchenFoodTray_1, "KitchenFoodTray_1");
      break;
    case 5:
      place(m);
      play(m, "Watering");
      co_await engine::wait(0.8);
      m.Carrying = false;
      hide(TrayInHand, "TrayInHand");
      show(KidFoodTray_1, "KidFoodTray_1");
      break;
    case 6:
      place(m);
      play(m, "Watering");
      co_await engine::wait(1.0);
      m.Carrying = true;
      show(TrayInHand, "TrayInHand");
      hide(KitchenFoodTray_2, "KitchenFoodTray_2");
      break;
    case 7:
      place(m);
      play(m, "Watering");
      co_await engine::wait(0.8);
      m.Carrying = false;
      hide(TrayInHand, "TrayInHand");
      show(KidFoodTray_2, "KidFoodTray_2");
      co_await engine::wait(2.0);
      m.LevelCompleteMethod();
      break;
    default: break;
  }
  co_return;
}

}  // namespace game
