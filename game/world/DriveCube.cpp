/*
 * Entry and exit by the player both go through one helper, which switches the button held by the
 * level manager on or off.
 */
#include "game/world/DriveCube.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "game/level/Manager.h"

namespace game {

namespace {
// The object passed in serves only to name the cube in the log. A missing manager is logged,
// whereas an unset button is passed over silently.
void showDriveButton(engine::Object& self, bool on) {
  Manager* m = Manager::instance.get();
  if (!m) {
    engine::log("DriveCube " + self.path() + ": no level manager in the scene");
    return;
  }
  if (auto* b = m->DriveCarbtn.get()) b->setActive(on);
}
}  // namespace

void DriveCube::onTriggerEnter(engine::Collider& other) {
  if (other.object().compareTag("Player")) showDriveButton(object(), true);
}

void DriveCube::onTriggerExit(engine::Collider& other) {
  if (other.object().compareTag("Player")) showDriveButton(object(), false);
}

}  // namespace game
