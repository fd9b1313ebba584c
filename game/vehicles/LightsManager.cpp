/*
 * start() picks the lights of the stored truck, then runs the three off operations so that lights
 * and buttons agree. Every later operation goes through switchLight(), which changes both buttons
 * and the light together. No on/off flag is kept here: the state lives in the active flags of the
 * referenced objects. Turning on one indicator first turns the other off.
 */
#include "game/vehicles/LightsManager.h"

#include <algorithm>
#include <optional>

#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"
#include "game/ui/SoundManager.h"
#include "game/vehicles/ChosenEntry.h"

namespace game {
namespace {

void setActive(const engine::ObjectRef& o, bool on) {
  // An empty reference is skipped, so a button or light may be left unset.
  if (engine::Object* p = o.get()) p->setActive(on);
}

// The arrays may differ in length; an index past the end gives an empty reference.
engine::ObjectRef entry(const std::vector<engine::ObjectRef>& lights, std::size_t i) {
  return i < lights.size() ? lights[i] : engine::ObjectRef();
}

// Sound, show, hide, light: the steps of every operation but the other indicator's.
void switchLight(const engine::ObjectRef& show, const engine::ObjectRef& hide,
                 const engine::ObjectRef& light, bool on) {
  setActive(show, true);
  setActive(hide, false);
  setActive(light, on);
}

}  // namespace

void LightsManager::start() {
  const int32_t n =
      GameStore::get("LightsManager").getInt(keys::SelectedTruck, keys::defaults::SelectedTruck);
  // The longest array sets the count: with lengths 3, 2 and 3, truck 3 is valid but has no left
  // indicator.
  std::size_t trucks = std::max({headLights.size(), leftIndicators.size(), rightIndicators.size()});
  // When all three arrays are empty nothing is chosen, and lights already set in the fields stay
  // in use.
  if (std::optional<std::size_t> i = chosenEntry(n, trucks, "LightsManager: \"SelectedTruck\"")) {
    headLight = entry(headLights, *i);
    leftIndicator = entry(leftIndicators, *i);
    rightIndicator = entry(rightIndicators, *i);
  }
  // Must follow the choice above, because these act on the chosen lights.
  leftIndicatorOffFunction();
  rightIndicatorOffFunction();
  headLightOffFunction();
}

void LightsManager::leftIndicatorOnFunction() {
  SoundManager::PlaySound(NameOfSounds::Button);
  // This call plays the button sound too, so one press requests it twice.
  rightIndicatorOffFunction();
  switchLight(leftIndicatorOffUI, leftIndicatorOnUI, leftIndicator, true);
}

void LightsManager::rightIndicatorOnFunction() {
  SoundManager::PlaySound(NameOfSounds::Button);
  leftIndicatorOffFunction();
  switchLight(rightIndicatorOffUI, rightIndicatorOnUI, rightIndicator, true);
}

void LightsManager::headLightOnFunction() {
  SoundManager::PlaySound(NameOfSounds::Button);
  switchLight(headLightOffUI, headLightOnUI, headLight, true);
}

// Also runs from start() and before the right indicator goes on, so it must work when the light is
// already off.
void LightsManager::leftIndicatorOffFunction() {
  SoundManager::PlaySound(NameOfSounds::Button);
  switchLight(leftIndicatorOnUI, leftIndicatorOffUI, leftIndicator, false);
}

void LightsManager::rightIndicatorOffFunction() {
  SoundManager::PlaySound(NameOfSounds::Button);
  switchLight(rightIndicatorOnUI, rightIndicatorOffUI, rightIndicator, false);
}

void LightsManager::headLightOffFunction() {
  SoundManager::PlaySound(NameOfSounds::Button);
  switchLight(headLightOnUI, headLightOffUI, headLight, false);
}

}  // namespace game
