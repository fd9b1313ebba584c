#pragma once
// A stone held in place beside the course (a kinematic rigid body) that falls under
// physics `waitTime` seconds after it first sees the vehicle's hazard flag at 0. In the
// scene "HeliCopterMode" it reads the flag of the vehicle's HelicopterModeStones,
// elsewhere that of its Stones. Without a vehicle tagged "bicycle", or without the
// component to read, the stone stays where it is (one log line says why).

#include <optional>

#include "engine/components/physics/Rigidbody.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Stone_Activation : public engine::Component {
 public:
  /// The course vehicle (tag "bicycle"), found at start.
  engine::ObjectRef Player;
  /// The stone's own rigid body, found at start.
  engine::Handle<engine::Rigidbody> rigidBody;
  /// Seconds between seeing the flag at 0 and falling.
  float waitTime = 0.0f;

  /// True once the stone was let go.
  bool released() const { return released_; }

  void start() override;
  void update() override;
  /// After `waitTime` seconds: the stone's body stops being kinematic.
  engine::Routine wait();

 private:
  /// The vehicle's flag; nullopt when there is no flag to read.
  std::optional<bool> vehicleState() const;
  bool released_ = false;
  bool said_ = false;
};

}  // namespace game
