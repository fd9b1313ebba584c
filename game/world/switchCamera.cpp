/*
 * Makes the immediate changes on entry and leaves their undoing to two coroutines that wait side
 * by side: the button goes after 5 s, the paired trigger returns after 25 s.
 */
#include "game/world/switchCamera.h"

#include "engine/components/animation/Animator.h"
#include "engine/components/physics/Collider.h"
#include "engine/core/Object.h"

namespace game {

void switchCamera::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Bus")) return;
  if (otherSideCollider) otherSideCollider->setActive(false);
  if (changeCameraButton) changeCameraButton->setActive(true);
  startRoutine(activateOtherSideCollider(25.0f));
  if (changeCameraButton)
    if (auto* a = changeCameraButton->get<engine::Animator>()) a->setEnabled(true);
  startRoutine(HideCamButton(5.0f));
}

engine::Routine switchCamera::activateOtherSideCollider(float delay) {
  co_await engine::wait(delay);
  // The paired trigger comes back, so the next bus is seen on that side too.
  if (otherSideCollider) otherSideCollider->setActive(true);
}

engine::Routine switchCamera::HideCamButton(float delay) {
  co_await engine::wait(delay);
  // The reference is tested again here because the button may have gone during the wait.
  if (changeCameraButton) changeCameraButton->setActive(false);
}

}  // namespace game
