/*
 * Reacts to the tagged vehicle in two ways: a touch hides the checkpoint, plays the sound and
 * tells the listeners, while a vehicle far enough past it makes the checkpoint destroy itself. The
 * listener list is static, so one registration hears every checkpoint.
 */
#include "game/world/CheckPoint.h"

#include "engine/components/audio/AudioSource.h"
#include "engine/components/physics/Collider.h"
#include "engine/core/World.h"

namespace game {

CheckPoint::Event CheckPoint::OnCheckPointEnter;

int CheckPoint::Event::add(checkPoint f) {
  // Ids only count up and are not handed out again after a removal, so an old id cannot remove a
  // newer listener.
  listeners.emplace_back(next, std::move(f));
  return next++;
}

void CheckPoint::Event::remove(int id) {
  std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
}

void CheckPoint::Event::raise() const {
  // Because the copy is what gets called, a listener removed or added during a raise changes only
  // the next one.
  auto copy = listeners;  // a listener may remove itself
  for (auto& l : copy)
    if (l.second) l.second();
}

void CheckPoint::start() {
  checkpointsound = world().find("Checkpoint Sound");
  Player = world().findWithTag("bicycle");
}

void CheckPoint::update() {
  engine::Object* p = Player.get();
  if (!p) return;
  // For a checkpoint at z = 0 the vehicle has to be below z = -15; at exactly -15 it stays.
  if (p->position().z < object().position().z - 15.0f) world().destroy(&object());
}

void CheckPoint::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("bicycle")) return;
  object().setActive(false);
  if (engine::Object* sound = checkpointsound.get()) {
    ++soundsPlayed;
    if (auto* source = sound->get<engine::AudioSource>()) source->Play();
  }
  if (!OnCheckPointEnter.empty()) OnCheckPointEnter.raise();
}

}  // namespace game
