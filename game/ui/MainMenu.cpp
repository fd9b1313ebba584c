/*
 * Runs the main menu's buttons and Back key, and brings up the ad stack if none exists. Scene
 * changes go to the world's scene manager, external pages to MenuLinks, and quitting to the device
 * service. Ads, input and device are each optional here: when one is absent, its action is
 * skipped.
 */
#include "game/ui/MainMenu.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/SceneData.h"
#include "engine/services/DeviceService.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/state/SceneCatalogue.h"
#include "game/ui/MenuLinks.h"

namespace game {
namespace {

// The handle may be unset or its object gone; both make this a no-op.
void show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

}  // namespace

void MainMenu::awake() {
  // An existing facade is reused, so returning to this menu does not create a second ad stack.
  if (AdsManager::instance.get() || !adsManager) return;
  engine::Object* stack =
      engine::instantiate(world(), adsManager, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  // Activates the copy explicitly, so it runs even if the template is kept inactive.
  if (stack) stack->setActive(true);
}

void MainMenu::onEnable() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  engine::log("MainMenu: banner requested");
  ads->RequestBanner();
}

void MainMenu::update() {
  engine::InputService* in = engine::services().input;
  // Pressing Back again while the dialog is open just activates it again; it does not close it.
  if (in && in->keyDown(engine::Key::Back)) ExitPopUp();
}

void MainMenu::ToLevelSelection() {
  show(loading, true);
  world().scenes().load(SceneCatalogue::LevelSelection);
}

void MainMenu::ExitPopUp() { show(ExitDialog, true); }

void MainMenu::exit() {
  engine::log("main menu: exit confirmed, quitting");
  if (engine::DeviceService* device = engine::services().device) device->requestQuit();
}

void MainMenu::More() { MenuLinks::open("developer"); }

void MainMenu::RateUS() { MenuLinks::open("store"); }

void MainMenu::Face_book() { MenuLinks::open("facebook"); }

}  // namespace game
