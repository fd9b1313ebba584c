#pragma once
// The bike controls' input record. The on-screen buttons call its operations; the
// keyboard and gamepad (VehicleControls) and the touch pad (VehicleHud) write it too;
// the vehicle controllers read it every fixed step.

#include <optional>

#include "engine/core/Component.h"

namespace game {

class controlHub : public engine::Component {
 public:
  /// Throttle, -1..1 (below 0 brakes, then backs up).
  float Vertical = 0.0f;
  /// Steering, -1 (left) .. 1 (right).
  float Horizontal = 0.0f;
  /// Set together with Vertical and Horizontal.
  float VerticalMassShift = 0.0f;
  float HorizontalMassShift = 0.0f;
  /// Stability help: less steering at speed.
  bool ESPMode = false;
  /// The rear brake is held.
  bool rearBrakeOn = false;
  /// Asks the vehicle to be set back on its wheels where it is (the reader clears it).
  bool restartBike = false;
  /// Asks the vehicle to go back to where it started (the reader clears it).
  bool fullRestartBike = false;
  /// The reverse control is held.
  bool reverse = false;

  void start() override;

  void Accelerate(float race);
  void Reverse(float race);
  void ReverseUp(float race);
  void RightLeftMove(float rightleftval);
  /// Logs "Reverse Button" followed by the reverse flag ("True").
  void reverseButtonClicked();
  void reverseButtonClickedUp();
  /// Reloads the scene that is loaded now, by its build position.
  void ResetScene();

  /// The restart asked for since the last call, if any (true: back to the start), and
  /// clears the request: each vehicle controller takes it once per fixed step.
  std::optional<bool> takeRestart();
};

}  // namespace game
