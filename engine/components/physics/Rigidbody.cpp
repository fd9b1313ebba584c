/*
 * Has the colliders on the body's object refresh themselves when the body appears, goes or
 * switches kind, and hands a new velocity to those that have a body.
 */
#include "engine/components/physics/Rigidbody.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Object.h"
#include "engine/services/Services.h"

namespace engine {

void Rigidbody::onEnable() { refreshColliders(true); }

void Rigidbody::onDestroy() {
  // Set before the refresh, so that colliders asking removed() during it already see the body as
  // gone.
  removed_ = true;
  refreshColliders(false);
}

void Rigidbody::setVelocity(glm::vec3 v) {
  velocity = v;
  for (auto& c : object().components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->hasBody() && col->physics())
      col->physics()->setVelocity(col->id(), v);
}

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic = kinematic;
  refreshColliders(false);
}

// Colliders that went live before this component did were made static; make them bodies.
void Rigidbody::refreshColliders(bool onlyWithoutBody) {
  // Reads the size and element anew each turn, so the loop holds no iterator across refresh().
  for (size_t i = 0; i < object().components().size(); ++i) {
    auto* col = dynamic_cast<Collider*>(object().components()[i].get());
    if (col && col->isActiveAndEnabled() && !(onlyWithoutBody && col->hasBody())) col->refresh();
  }
}

}  // namespace engine
