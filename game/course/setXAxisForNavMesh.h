#pragma once
// A volume that tilts the traffic passing through it (a slope): traffic inside gets the
// pitch `x_Axis_Val`, with the heading and roll of this volume.

#include "engine/core/Component.h"

namespace game {

class setXAxisForNavMesh : public engine::Component {
 public:
  /// Pitch given to traffic inside, degrees.
  float x_Axis_Val = 345.0f;

  void onTriggerStay(engine::Collider& other) override;
};

}  // namespace game
