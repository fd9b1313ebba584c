#pragma once
// The bike's chase camera: it follows the bike and looks at its rider, BikerMan, once
// the rider selection (VellExtensionMultiPlayerBike) has handed one over.

#include "engine/core/Object.h"
#include "game/vehicles/ChaseCamera.h"

namespace game {

class BikeCamera : public ChaseCamera {
 public:
  /// The rider looked at; empty: the bike itself.
  engine::ObjectRef BikerMan;

 protected:
  glm::vec3 lookPoint(const engine::Object& t) const override;
};

}  // namespace game
