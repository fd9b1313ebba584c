/*
 * Collects the tagged vehicles at start, then each frame looks up the window for its own z and
 * sets the hazard flag and the animators to match. The plane and rail checks follow separately,
 * whatever the window.
 */
#include "game/course/Stones.h"

#include <array>

#include "engine/core/World.h"

namespace game {

namespace {

struct Window {
  double from, to;
  Stones::Pause effect;
};
// In order: the first window that holds z decides. B4 is compared in double precision.
constexpr std::array<Window, 11> kWindows{{{1400, 1430, Stones::Pause::Vehicles},
                                           {850, 935, Stones::Pause::Vehicles},
                                           {-200, 130, Stones::Pause::Vehicles},
                                           {-1820, -1560, Stones::Pause::Vehicles},
                                           {-3300, -2965, Stones::Pause::Vehicles},
                                           {-3794, -3733, Stones::Pause::Vehicles},
                                           {-9376, -9240, Stones::Pause::Group},
                                           {-8280, -7985, Stones::Pause::Group},
                                           {-6520, -6227, Stones::Pause::Group},
                                           {-4802.6, -4585.07, Stones::Pause::Group},
                                           {-11000, -10100, Stones::Pause::Group}}};
constexpr float kPlaneDistance = -865.0f;

}  // namespace

Stones::Pause Stones::windowAt(float z) {
  // Widening z leaves bounds such as -4802.6 unrounded by float. For example, -3750 falls in -3794
  // to -3733 and returns Vehicles, while -4000 is in no window and returns None.
  const double zd = z;
  for (const Window& w : kWindows)
    if (w.from <= zd && zd <= w.to) return w.effect;
  return Pause::None;
}

void Stones::start() {
  // Drops entries set beforehand, so the list holds just what the tag search finds.
  Vehicles.clear();
  for (engine::Object* o : world().findAllWithTag("Vehicles")) Vehicles.emplace_back(o);
  Allvehicles = world().findWithTag("AllVehicles");
}

void Stones::setAnimator(engine::Object* o, bool on) {
  if (!o) return;
  // An object without an animator is skipped and `anim` keeps its earlier value.
  if (auto* a = o->get<engine::Animator>()) {
    anim = a;
    a->setEnabled(on);
  }
}

void Stones::update() {
  const float z = object().position().z;
  switch (windowAt(z)) {
    case Pause::Vehicles:
      Vehicles_State = false;
      for (auto& v : Vehicles) setAnimator(v.get(), false);
      break;
    case Pause::Group:
      Vehicles_State = false;
      setAnimator(Allvehicles.get(), false);
      break;
    case Pause::None:
      for (auto& v : Vehicles) {
        Vehicles_State = true;
        setAnimator(v.get(), true);
      }
      break;
  }
  // These two checks only switch things on, so moving back does not undo them. At z -900 the plane
  // shows, but with the default distance the rail waits for -1200.
  if (z <= kPlaneDistance)
    if (engine::Object* p = Plane.get()) p->setActive(true);
  if (z <= RailsDistance) setAnimator(Rail.get(), true);
}

}  // namespace game
