#pragma once
// The helicopter's hazard flag: `Vehicles_State` is 0 while its z lies in one of the ten
// windows of the helicopter course, 1 otherwise. A hit by an object tagged "Bullet" shows
// `Levelfail` and freezes the course (time scale 0) 0.3 s later.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class HelicopterModeStones : public engine::Component {
 public:
  /// 0 while inside a hazard window.
  bool Vehicles_State = true;
  /// The level-failed panel.
  engine::ObjectRef Levelfail;
  /// Hits by objects tagged "Bullet" so far.
  int bulletHits = 0;

  /// True when z lies in a window of the helicopter course (bounds inside).
  static bool inHazardWindow(float z);

  void update() override;
  void onCollisionEnter(engine::Collider& other) override;
  /// Bullets are volumes that pass through: touching one counts as a hit too.
  void onTriggerEnter(engine::Collider& other) override;
  /// 0.3 s after a hit: shows `Levelfail` and sets the time scale to 0.
  engine::Routine wait();

 private:
  void hitBy(engine::Collider& other);
};

}  // namespace game
