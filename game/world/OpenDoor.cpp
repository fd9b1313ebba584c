/*
 * Handles the player's entry in one pass: both leaves get the same state name, then this trigger
 * and its twin are deactivated, with unset references skipped.
 */
#include "game/world/OpenDoor.h"

#include "engine/components/animation/Animator.h"
#include "engine/components/physics/Collider.h"

namespace game {

void OpenDoor::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  const std::string state = openFromInside ? "OpenfromInside" : "OpenfromOutside";
  if (auto* a = Door1_Anim.get()) a->Play(state);
  if (auto* a = Door2_Anim.get()) a->Play(state);
  object().setActive(false);
  if (auto* twin = other_door.get()) twin->setActive(false);
}

}  // namespace game
