/*
 * Runs ray and line casts in the physics service of the given World and translates service hits
 * into components. Both casts share toHit() for the result and idOf() for the ignored collider.
 */
#include "engine/components/physics/Physics.h"

#include "engine/components/physics/Collider.h"
#include "engine/components/physics/PhysicsSystem.h"
#include "engine/services/PhysicsService.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
std::optional<RayHit> toHit(const std::optional<RaycastHit>& h) {
  if (!h) return std::nullopt;
  Collider* c = Collider::fromUserData(h->userData);
  // A hit whose component is gone counts as a miss, which keeps RayHit::collider non-null for
  // callers.
  if (!c) return std::nullopt;
  return RayHit{c, &c->object(), h->point, h->normal, h->distance};
}
// A null or disabled collider gives an empty id, so there is then no collider to ignore.
ColliderId idOf(const Collider* c) { return c ? c->id() : ColliderId{}; }
}  // namespace

std::optional<RayHit> raycast(const World& world, glm::vec3 origin, glm::vec3 direction,
                              float maxDistance, const Collider* ignore) {
  PhysicsService* physics = physicsOf(world);
  if (!physics) return std::nullopt;
  return toHit(physics->raycast(origin, direction, maxDistance, idOf(ignore)));
}

std::optional<RayHit> linecast(const World& world, glm::vec3 from, glm::vec3 to,
                               const Collider* ignore) {
  PhysicsService* physics = physicsOf(world);
  if (!physics) return std::nullopt;
  return toHit(physics->linecast(from, to, idOf(ignore)));
}

}  // namespace engine
