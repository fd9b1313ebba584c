/*
 * Keeps the control state in plain fields that hold their last value until something writes them
 * again, so letting go of a control needs a call of its own. The throttle and steering calls write
 * the mass shift along with the axis, while takeRestart reads the restart flags and clears them in
 * one step.
 */
#include "game/vehicles/controlHub.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace game {

void controlHub::start() { reverse = false; }

void controlHub::Accelerate(float race) {
  Vertical = race;
  VerticalMassShift = race;
  reverse = false;
}

// Stores race with its sign unchanged; the raised reverse flag is what sets this apart from
// Accelerate.
void controlHub::Reverse(float race) {
  Vertical = race;
  reverse = true;
  VerticalMassShift = race;
}

void controlHub::ReverseUp(float race) {
  reverse = false;
  Vertical = race;
  VerticalMassShift = race;
}

void controlHub::RightLeftMove(float rightleftval) {
  Horizontal = rightleftval;
  HorizontalMassShift = rightleftval;
}

void controlHub::reverseButtonClicked() {
  reverse = true;
  rearBrakeOn = true;
  engine::log(std::string("Reverse Button") + (reverse ? "True" : "False"));
}

void controlHub::reverseButtonClickedUp() {
  rearBrakeOn = false;
  reverse = false;
}

void controlHub::ResetScene() {
  engine::SceneManager& scenes = world().scenes();
  const int position = scenes.activePosition();
  // A scene outside the build list (a test scene loaded by name) reloads by its name.
  if (position >= 0) scenes.load(position);
  else scenes.load(scenes.activeName());
}

std::optional<bool> controlHub::takeRestart() {
  if (!restartBike && !fullRestartBike) return std::nullopt;
  // Read before the flags are cleared. If both are set, the full restart wins and the other
  // request is dropped with it.
  const bool toStart = fullRestartBike;
  restartBike = fullRestartBike = false;
  return toStart;
}

}  // namespace game
