/*
 * Hides its whole list on waking, then reveals entries as tagged arrivals enter the trigger, using
 * the shared count in GameConstant to work out which one is next. Hiding can also be asked for
 * from outside through the static hook, which reaches each enabled instance.
 */
#include "game/world/CheckInScript.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/GameConstant.h"

namespace game {

CheckInScript::Hook CheckInScript::DisablePoliceMan;

void CheckInScript::awake() {
  for (auto& p : policemen)
    if (auto* o = p.get()) o->setActive(false);
}

void CheckInScript::onEnable() {
  // Registered under this instance's address so that onDisable can take out exactly this listener;
  // the lambda holds a bare this pointer.
  DisablePoliceMan.add(this, [this](int index) { DeactivatePoliceMan(index); });
}

void CheckInScript::onDisable() { DisablePoliceMan.remove(this); }

void CheckInScript::ActivatePoliceMan(int index) {
  if (index < 1 || index >= static_cast<int>(policemen.size())) return;
  if (auto* o = policemen[index - 1].get()) o->setActive(true);
}

void CheckInScript::DeactivatePoliceMan(int index) {
  if (index < 1 || index >= static_cast<int>(policemen.size())) return;
  if (auto* o = policemen[index - 1].get()) o->setActive(false);
}

void CheckInScript::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Policeman")) return;
  GameConstant::policeCountOnPoint += 1;
  // The count is raised first, so with totalPoliceMen 3 the first arrival asks for 3 + 1 = 4,
  // which is list position 3.
  ActivatePoliceMan(GameConstant::totalPoliceMen + GameConstant::policeCountOnPoint);
  world().destroy(&other.object());
  engine::log(" sub Total count is :  " + std::to_string(GameConstant::policeCountOnPoint));
}

}  // namespace game
