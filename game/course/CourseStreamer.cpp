#include "game/course/CourseStreamer.h"

#include <cmath>

#include "engine/core/World.h"

namespace game {

void CourseStreamer::start() {
  if (!vehicle) vehicle = world().findWithTag("bicycle");
}

void CourseStreamer::update() {
  engine::Object* v = vehicle.get();
  if (!v) return;
  const float z = v->position().z;
  const float reach = radius + chunkLength * 0.5f;
  int active = 0;
  for (auto& ref : chunks) {
    engine::Object* c = ref.get();
    if (!c) continue;
    const bool near = std::abs(c->position().z - z) <= reach;
    if (c->activeSelf() != near) c->setActive(near);
    active += near ? 1 : 0;
  }
  active_ = active;
}

}  // namespace game
