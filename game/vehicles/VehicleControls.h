#pragma once
// The keyboard and gamepad of a vehicle: through the input bindings (so keys can be
// remapped and input scripts reach them) it writes the controlHub record on the same
// object, as the on-screen buttons do. "Vertical" (W/S, the arrows, the left stick) is
// the throttle, below 0 braking and backing up; "Horizontal" steers; Brake holds the rear
// brake; Reset sets the vehicle back on its wheels. A helicopter on the object gets
// Ascend / Descend as its lift; a LightsManager gets HeadLight, IndicatorLeft and
// IndicatorRight, each press switching that light. Values are written when they change,
// so a held on-screen button is not overwritten by an idle keyboard.

#include "engine/core/Component.h"

namespace game {

class VehicleControls : public engine::Component {
 public:
  void update() override;

 private:
  void lights();

  float vertical_ = 0.0f;
  float horizontal_ = 0.0f;
  float lift_ = 0.0f;
};

}  // namespace game
