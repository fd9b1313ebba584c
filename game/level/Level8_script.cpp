#include "game/level/Level8_script.h"

#include "engine/components/animation/Animator.h"
#include "game/level/Manager.h"

namespace game {

void Level8_script::awake() { instance = this; }

engine::Routine Level8_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0:
      place(m);
      play(m, "InteractHand");
      co_await engine::wait(1.0);
      play(m, "Stand");
      hide(Kid_sit_1, "Kid_sit_1");
      hide(Kid_sit_2, "Kid_sit_2");
      show(Boy_standing, "Boy_standing");
      show(Girl_standing, "Girl_standing");
      break;
    case 1:
      play(m, "LetsGo");
      co_await engine::wait(1.25);
      sendOff(Girl_standing, "Girl_standing");
      sendOff(Boy_standing, "Boy_standing");
      makeTrigger(Girl_standing, "Girl_standing");
      makeTrigger(Boy_standing, "Boy_standing");
      break;
    case 2:
      play(m, "Pointing");
      co_await engine::wait(1.0);
      hide(Boy_standing, "Boy_standing");
      hide(Girl_standing, "Girl_standing");
      show(kid_sleep_1, "kid_sleep_1");
      show(kid_sleep_2, "kid_sleep_2");
      hide(Husband_sit, "Husband_sit");
      show(Husband_sleep, "Husband_sleep");
      break;
    case 3:
      place(m);
      play(m, "InteractHand");
      co_await engine::wait(1.0);
      play(m, "Stand");
      if (engine::Object* d = Door.get()) {
        if (auto* a = d->get<engine::Animator>()) a->setEnabled(true);
      } else {
        missing("Door");
      }
      break;
    case 4:
      co_await engine::wait(1.0);
      m.LevelCompleteMethod();
      break;
    default: break;
  }
  co_return;
}

}  // namespace game
