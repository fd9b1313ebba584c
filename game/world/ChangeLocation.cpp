/*
 * When the player enters, shows the image, puts the player at the destination's position and
 * starts a routine that hides the image again after a wait.
 */
#include "game/world/ChangeLocation.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"

namespace game {

void ChangeLocation::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (auto* img = animatedImage.get()) img->setActive(true);
  if (auto* to = newLocation.get()) other.object().setPosition(to->position());
  else engine::log("ChangeLocation " + object().path() + ": newLocation is not set");
  startRoutine(hideImage());
}

engine::Routine ChangeLocation::hideImage() {
  co_await engine::wait(3.0);
  // The reference is resolved again after the wait, because the image may have gone in the
  // meantime.
  if (auto* img = animatedImage.get()) img->setActive(false);
}

}  // namespace game
