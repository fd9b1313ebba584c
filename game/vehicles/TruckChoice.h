#pragma once
// Shows the truck body chosen by the stored key "SelectedTruck" (numbered from 1, see
// chosenEntry) and hides the others, when the truck is created, so that the lights
// LightsManager picks at start are those of the body on show.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class TruckChoice : public engine::Component {
 public:
  /// The truck bodies; entry i is truck i + 1.
  std::vector<engine::ObjectRef> trucks;

  void awake() override;
};

}  // namespace game
