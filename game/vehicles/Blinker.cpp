/*
 * Gathers frame time in clock_ and flips the lamps through light(), which looks the renderers up
 * afresh at each switch.
 */
#include "game/vehicles/Blinker.h"

#include <vector>

#include "engine/components/render/MeshRenderer.h"
#include "engine/core/World.h"

namespace game {

void Blinker::onEnable() {
  clock_ = 0.0f;
  light(true);
}

void Blinker::update() {
  // Written as a negated test so that NaN is rejected too; an interval of 0 would never end the
  // loop below.
  if (!(interval > 0.0f)) return;
  clock_ += world().time().deltaTime;
  while (clock_ >= interval) {
    clock_ -= interval;
    light(!on_);
  }
}

void Blinker::light(bool on) {
  on_ = on;
  std::vector<engine::MeshRenderer*> lamps;
  object().getAllInChildren(lamps, true);
  for (engine::MeshRenderer* r : lamps) r->setEnabled(on);
}

}  // namespace game
