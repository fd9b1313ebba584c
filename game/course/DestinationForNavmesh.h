#pragma once
// Gives the navigation agent on its object a fixed destination when the scene starts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class DestinationForNavmesh : public engine::Component {
 public:
  /// The object whose position is the destination.
  engine::ObjectRef destinationPoint;

  void start() override;
};

}  // namespace game
