/*
 * Closes the dialog by climbing the parent links and destroying the object at the top.
 */
#include "game/ads/NoVideoAlertDialogManager.h"

#include "engine/core/World.h"

namespace game {

void NoVideoAlertDialogManager::okButtonClicked() {
  engine::Object* top = &object();
  while (top->parent()) top = top->parent();
  world().destroy(top);
}

}  // namespace game
