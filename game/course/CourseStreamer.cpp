/*
 * Each frame measures how far each chunk lies from the vehicle along z and switches those whose
 * state no longer fits.
 */
#include "game/course/CourseStreamer.h"

#include "engine/core/World.h"

namespace game {

void CourseStreamer::start() {
  if (!vehicle) vehicle = world().findWithTag("bicycle");
}

void CourseStreamer::update() {
  engine::Object* v = vehicle.get();
  if (!v) return;
  const float z = v->position().z;
  // Positions mark chunk middles, so half a length is added: 300 + 50 keeps a middle up to 350
  // ahead active.
  const float ahead = radius + chunkLength * 0.5f;
  const float back = (behind < 0.0f ? radius : behind) + chunkLength * 0.5f;
  int active = 0;
  for (auto& ref : chunks) {
    engine::Object* c = ref.get();
    if (!c) continue;
    const float d = c->position().z - z;
    const bool near = d <= 0.0f ? -d <= ahead : d <= back;
    if (c->activeSelf() != near) c->setActive(near);
    active += near ? 1 : 0;
  }
  active_ = active;
}

}  // namespace game
