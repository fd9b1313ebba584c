/*
 * Prepares the menu in start, watches the Back key in update, and answers three buttons, each of
 * which plays the click first. The two that change scene also show the loading cover and set the
 * shared truck flag before they ask for the load, so the flag is already right when the next scene
 * runs.
 */
#include "game/ui/mainMenuScript.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/DeviceService.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "game/state/GameConstant.h"
#include "game/state/SceneCatalogue.h"
#include "game/ui/MenuLinks.h"
#include "game/ui/SoundManager.h"

namespace game {
namespace {

// An empty handle is skipped, so the menu also works without a loading screen.
void show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

}  // namespace

void mainMenuScript::start() {
  // Time scale belongs to the world, not to this scene: a value of 0 left by a pause would keep
  // game time standing still here.
  world().time().timeScale = 1.0f;
  show(Loading, false);
  SoundManager::PlaySound(NameOfSounds::MainMenu);
}

void mainMenuScript::update() {
  engine::InputService* in = engine::services().input;
  if (!in || !in->keyDown(engine::Key::Back)) return;
  engine::log("Escape button pressed and game is quit ");
  // Without a device service the key only writes the log line.
  if (engine::DeviceService* device = engine::services().device) device->requestQuit();
}

void mainMenuScript::play() {
  SoundManager::PlaySound(NameOfSounds::Button);
  show(Loading, true);
  // The flag is static and outlives the scene, so an earlier visit through Trucks would leave it
  // true if it were not cleared here.
  GameConstant::isTruckButtonClicked = false;
  world().scenes().load(SceneCatalogue::PlayerSelection);
}

void mainMenuScript::Trucks() {
  SoundManager::PlaySound(NameOfSounds::Button);
  show(Loading, true);
  GameConstant::isTruckButtonClicked = true;
  world().scenes().load(SceneCatalogue::TruckSelection);
}

void mainMenuScript::moreApps() {
  SoundManager::PlaySound(NameOfSounds::Button);
  MenuLinks::open("moreApps");
}

}  // namespace game
