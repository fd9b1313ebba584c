#pragma once
// Shows only the selected rider among several and hands that rider to the bike camera
// (its BikerMan). The selection is GameConstant::currentPlayer (one-based, see
// chosenEntry), applied once at start.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

class BikeCamera;

class VellExtensionMultiPlayerBike : public engine::Component {
 public:
  /// The bike's camera, which follows its BikerMan; empty: the scene's first BikeCamera.
  engine::Handle<BikeCamera> bikeCameraScript;
  /// The rider objects, in the order of the rider selection screen.
  std::vector<engine::ObjectRef> players;

  void start() override;
  /// Activates the selected rider (the camera's BikerMan from now on), deactivates the rest.
  void ActivateCurrentPlayer();
};

}  // namespace game
