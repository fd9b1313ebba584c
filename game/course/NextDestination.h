#pragma once
// A traffic waypoint: traffic (tag "Traffic", with a navigation agent) staying in this
// volume is sent on to `nextPoint`, whose box collider is off for the next second so the
// traffic does not count it while turning toward it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class NextDestination : public engine::Component {
 public:
  /// The next waypoint: an object carrying a box collider.
  engine::ObjectRef nextPoint;

  void onTriggerStay(engine::Collider& other) override;
  /// Waits `delay` seconds of game time, then enables the box collider of `nextPoint`.
  engine::Routine enableCollider(float delay);
};

}  // namespace game
