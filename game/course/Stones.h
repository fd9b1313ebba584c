#pragma once
// The course vehicle's hazard flag outside the helicopter course: `Vehicles_State` is 0
// while its z lies in a window (A1..A6 pause the animated vehicles tagged "Vehicles", B1..B5
// the group tagged "AllVehicles"), and the vehicles run again outside. Past z -865 the
// `Plane` shows, past `RailsDistance` the `Rail` animation runs; both stay so.

#include <vector>

#include "engine/components/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Stones : public engine::Component {
 public:
  engine::ObjectRef Plane;
  /// Carries an animation controller.
  engine::ObjectRef Rail;
  /// Every object tagged "Vehicles", found at start.
  std::vector<engine::ObjectRef> Vehicles;
  /// The animation controller most recently switched.
  engine::Handle<engine::Animator> anim;
  /// 0 while inside a hazard window.
  bool Vehicles_State = true;
  /// z at or beyond which the `Rail` animation runs.
  float RailsDistance = -1200.0f;
  /// The object tagged "AllVehicles", found at start.
  engine::ObjectRef Allvehicles;

  /// What a window does to the animated vehicles.
  enum class Pause { None, Vehicles, Group };
  /// The first window of the table that holds z (bounds inside).
  static Pause windowAt(float z);

  void start() override;
  void update() override;

 private:
  void setAnimator(engine::Object* o, bool on);
};

}  // namespace game
