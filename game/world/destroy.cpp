#include "game/world/destroy.h"

#include "engine/core/World.h"

namespace game {

void destroy::update() {
  // Only the first request counts, so asking once is the same.
  if (asked_) return;
  asked_ = true;
  world().destroy(&object(), DestroyAfter);
}

}  // namespace game
