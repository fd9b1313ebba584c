#include "game/level/Level9_script.h"

#include "game/level/Manager.h"

namespace game {

void Level9_script::awake() { instance = this; }

engine::Routine Level9_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0:
      place(m);
      play(m, "PickfromGround");
      co_await engine::wait(1.0);
      hide(BagsPlaced_1, "BagsPlaced_1");
      show(BagInHand, "BagInHand");
      break;
    case 1:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      show(BagsPlaced_2, "BagsPlaced_2");
      hide(BagInHand, "BagInHand");
      break;
    case 2:
      place(m);
      play(m, "PickfromGround");
      co_await engine::wait(1.0);
      hide(BowlPlaced_1, "BowlPlaced_1");
      show(BowlInHand, "BowlInHand");
      break;
    case 3:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      show(BowlPlaced_3, "BowlPlaced_3");
      hide(BowlInHand, "BowlInHand");
      break;
    case 4:
      place(m);
      play(m, "PickfromGround");
      co_await engine::wait(1.0);
      hide(BowlPlaced_2, "BowlPlaced_2");
      show(BowlInHand, "BowlInHand");
      break;
    case 5:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      show(BowlPlaced_4, "BowlPlaced_4");
      hide(BowlInHand, "BowlInHand");
      break;
    case 6:
      place(m);
      play(m, "Watering");
      co_await engine::wait(1.0);
      m.Carrying = true;
      show(TrayInHand, "TrayInHand");
      hide(Breakfast_Tray_1, "Breakfast_Tray_1");
      break;
    case 7:
      place(m);
      play(m, "Watering");
      co_await engine::wait(1.0);
      m.Carrying = false;
      hide(TrayInHand, "TrayInHand");
      show(Breakfast_Tray_2, "Breakfast_Tray_2");
      break;
    case 8:
      place(m);
      play(m, "LetsGo");
      co_await engine::wait(1.0);
      hide(Husband_sit, "Husband_sit");
      show(Husband_Ready, "Husband_Ready");
      break;
    case 9:
      co_await engine::wait(0.5);
      m.LevelCompleteMethod();
      break;
    default: break;
  }
  co_return;
}

}  // namespace game
