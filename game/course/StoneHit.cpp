/*
 * Ignores contacts until the stone on the same object reports its release, then climbs from the
 * touched object through its parents, so a hit on a child part counts.
 */
#include "game/course/StoneHit.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Object.h"
#include "game/course/CourseRun.h"
#include "game/course/Stone_Activation.h"

namespace game {

void StoneHit::onCollisionEnter(engine::Collider& other) {
  auto* stone = object().get<Stone_Activation>();
  if (!stone || !stone->released()) return;
  for (engine::Object* o = &other.object(); o; o = o->parent()) {
    if (!o->compareTag("bicycle")) continue;
    if (CourseRun::instance) CourseRun::instance->fail("a stone hit the vehicle");
    return;
  }
}

}  // namespace game
