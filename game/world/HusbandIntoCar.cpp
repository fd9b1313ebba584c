#include "game/world/HusbandIntoCar.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "game/level/Manager.h"

namespace game {

void HusbandIntoCar::onTriggerEnter(engine::Collider& other) {
  Manager* m = Manager::instance.get();
  if (!m) {
    engine::log("HusbandIntoCar " + object().path() + ": no level manager in the scene");
    return;
  }
  // In the school-run level the children walk to a marker by the car on their own.
  if (m->CurrentLevel == 4) {
    if (!other.object().compareTag("WalkEND")) return;
    object().setActive(false);
    return;
  }
  // He gets in where the car stands: the one she drives or the one she parked.
  if (!other.object().compareTag("Player") && !other.object().compareTag("ParkedCar")) return;
  if (auto* ui = m->CarUI.get()) ui->setActive(true);
  object().setActive(false);
}

}  // namespace game
