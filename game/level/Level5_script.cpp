#include "game/level/Level5_script.h"

#include "game/level/Manager.h"

namespace game {

void Level5_script::awake() { instance = this; }

engine::Routine Level5_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      hide(Bags, "Bags");
      show(BagInHand, "BagInHand");
      break;
    case 1:
      place(m);
      play(m, "BagsAnim");
      co_await engine::wait(1.0);
      hide(BagInHand, "BagInHand");
      break;
    case 2:
      play(m, "LetsGo");
      co_await engine::wait(1.0);
      sendOff(Girl_Ready, "Girl_Ready");
      sendOff(Boy_Ready, "Boy_Ready");
      enableIntoCar(Girl_Ready, "Girl_Ready");
      enableIntoCar(Boy_Ready, "Boy_Ready");
      makeTrigger(Girl_Ready, "Girl_Ready");
      makeTrigger(Boy_Ready, "Boy_Ready");
      break;
    case 3: hide(GarageCar, "GarageCar"); break;
    case 4:
      show(KidsToSchool, "KidsToSchool");
      m.LevelCompleteMethod();
      break;
    default: break;
  }
  co_return;
}

}  // namespace game
