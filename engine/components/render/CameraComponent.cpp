/*
 * Picks a world's main camera in one pass: the first tagged one ends the search, and the first one
 * listed is the fallback.
 */
#include "engine/components/render/CameraComponent.h"

#include "engine/core/World.h"

namespace engine {

CameraComponent* CameraComponent::main(const World& w) {
  CameraComponent* first = nullptr;
  for (CameraComponent* c : EnabledList<CameraComponent>::all()) {
    if (&c->world() != &w) continue;
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
