/*
 * Turns changes of the input axes and keys into calls on the controlHub, helicopter and lights of
 * the same object. update() keeps the axis and lift values it last sent and calls on only when
 * they differ, then ends with lights(). Without an input service or a hub it does nothing, lights
 * included.
 */
#include "game/vehicles/VehicleControls.h"

#include <algorithm>

#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/LightsManager.h"
#include "game/vehicles/controlHub.h"

namespace game {
namespace {
bool isOn(const engine::ObjectRef& light) {
  const engine::Object* o = light.get();
  return o && o->activeSelf();
}
}  // namespace

void VehicleControls::update() {
  const engine::InputService* in = engine::services().input;
  controlHub* hub = object().get<controlHub>();
  if (!in || !hub) return;
  const float v = std::clamp(in->axis("Vertical"), -1.0f, 1.0f);
  // An exact comparison works because vertical_ holds the very value last sent. Going from 1 to 0
  // calls ReverseUp once; resting at 0 sends nothing.
  if (v != vertical_) {
    if (v > 0.0f) hub->Accelerate(v);
    else if (v < 0.0f) hub->Reverse(v);
    else hub->ReverseUp(0.0f);
    vertical_ = v;
  }
  const float h = std::clamp(in->axis("Horizontal"), -1.0f, 1.0f);
  if (h != horizontal_) {
    hub->RightLeftMove(h);
    horizontal_ = h;
  }
  if (in->keyDown(engine::Key::Brake)) hub->rearBrakeOn = true;
  if (in->keyUp(engine::Key::Brake)) hub->rearBrakeOn = false;
  if (in->keyDown(engine::Key::Reset)) hub->restartBike = true;
  if (auto* heli = object().get<HelicopterController>()) {
    // Both keys together give 1 - 1 = 0.
    const float lift = (in->key(engine::Key::Ascend) ? 1.0f : 0.0f) -
                       (in->key(engine::Key::Descend) ? 1.0f : 0.0f);
    if (lift != lift_) heli->Lift(lift);
    lift_ = lift;
  }
  lights();
}

void VehicleControls::lights() {
  // Used without a null check because update() returns before this call when there is no input
  // service.
  const engine::InputService* in = engine::services().input;
  LightsManager* lm = object().getInChildren<LightsManager>();
  if (!lm) return;
  if (in->keyDown(engine::Key::HeadLight)) {
    if (isOn(lm->headLight)) lm->headLightOffFunction();
    else lm->headLightOnFunction();
  }
  if (in->keyDown(engine::Key::IndicatorLeft)) {
    if (isOn(lm->leftIndicator)) lm->leftIndicatorOffFunction();
    else lm->leftIndicatorOnFunction();
  }
  if (in->keyDown(engine::Key::IndicatorRight)) {
    if (isOn(lm->rightIndicator)) lm->rightIndicatorOffFunction();
    else lm->rightIndicatorOnFunction();
  }
}

}  // namespace game
