#include "game/world/destroyAndpoint.h"

#include "engine/core/World.h"

namespace game {

void destroyAndpoint::onTriggerEnter(engine::Collider&) {
  // A second body entering before the end of the frame would start the cutscene twice.
  if (fired_) return;
  fired_ = true;
  if (auto* n = nextCube.get()) n->setActive(true);
  if (!cutscene) {
    world().destroy(&object());
    return;
  }
  cutscene->setActive(true);
  if (auto* d = Dog.get()) d->setActive(false);
  startRoutine(cutsceneEnd());
}

engine::Routine destroyAndpoint::cutsceneEnd() {
  co_await engine::wait(20.0);
  if (auto* c = camera.get()) c->setActive(false);
  world().destroy(&object());
}

}  // namespace game
