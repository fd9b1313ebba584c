/*
 * Gates the game behind a stored consent flag. If consent is already stored, start() skips
 * straight to the next scene; otherwise the panel waits for one of its buttons.
 */
#include "game/ui/PrivacyPolicyController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/DeviceService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"
#include "game/ui/MenuLinks.h"

namespace game {

void PrivacyPolicyController::start() {
  // A missing key reads as 0, so the panel stays up on a first run.
  if (GameStore::get("PrivacyPolicyController").getInt(keys::PolicyAgreed) != 1) return;
  object().setActive(false);
  loadNext();
}

void PrivacyPolicyController::OnClickContinueButton() {
  // The steps below still use this component and its object, so they rely on load() not destroying
  // the current scene immediately.
  loadNext();
  engine::SettingsStore& store = GameStore::get("PrivacyPolicyController");
  store.setInt(keys::PolicyAgreed, 1);
  store.flush();  // consent is kept even when the run ends in this frame
  engine::log("privacy policy accepted");
  object().setActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() {
  engine::log("privacy policy declined: quitting");
  if (engine::DeviceService* device = engine::services().device) device->requestQuit();
}

void PrivacyPolicyController::OnClickPrivayButton() { MenuLinks::open(PrivacyPolicyLink); }

void PrivacyPolicyController::loadNext() {
  // From build position 0 this loads position 1, so the panel's scene must have another scene
  // after it in the build order.
  world().scenes().load(world().scenes().activePosition() + 1);
}

}  // namespace game
