#include "game/course/Stone_Activation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/course/HelicopterModeStones.h"
#include "game/course/Stones.h"

namespace game {

void Stone_Activation::start() {
  Player = world().findWithTag("bicycle");
  rigidBody = object().get<engine::Rigidbody>();
  if (!rigidBody)
    engine::log("Stone_Activation " + object().path() + ": no rigid body; the stone cannot fall");
}

std::optional<bool> Stone_Activation::vehicleState() const {
  engine::Object* p = Player.get();
  if (!p) return std::nullopt;
  if (world().scenes().activeName() == "HeliCopterMode") {
    if (auto* h = p->get<HelicopterModeStones>()) return h->Vehicles_State;
  } else if (auto* s = p->get<Stones>()) {
    return s->Vehicles_State;
  }
  return std::nullopt;
}

void Stone_Activation::update() {
  const std::optional<bool> state = vehicleState();
  if (!state) {
    // No vehicle or no flag on it: nothing tells the stone to fall, so it stays held.
    if (!said_)
      engine::log(
          "Stone_Activation " + object().path() + ": " +
          (Player ? "the vehicle has no hazard flag to read" : "no vehicle tagged bicycle") +
          "; the stone stays in place");
    said_ = true;
    return;
  }
  // Once let go, later waits would only repeat the release: none are started.
  if (!*state && !released_) startRoutine(wait());
}

engine::Routine Stone_Activation::wait() {
  co_await engine::wait(waitTime);
  if (auto* rb = rigidBody.get()) {
    if (!released_) rb->setKinematic(false);
    released_ = true;
  }
}

}  // namespace game
