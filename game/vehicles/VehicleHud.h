#pragma once
// The on-screen controls of a vehicle course, on the HUD canvas: hold-to-use buttons for
// the throttle, the brake (and reverse), left and right, the helicopter's up and down,
// and taps for reset and pause. Each finger (or the mouse) on a button holds it, so
// throttle and steering work together; the buttons write the controlHub record of
// `vehicle` through its operations, as the keys do. The Pause key presses the pause
// button, or while the game is stopped the resume button; losing the window's focus
// presses the pause button too. While game time is stopped (a
// pause or result panel is up) the controls are hidden and let presses through.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class VehicleHud : public engine::Component {
 public:
  /// The vehicle driven; empty: the object tagged "bicycle" when the HUD starts.
  engine::ObjectRef vehicle;
  engine::ObjectRef throttleButton;
  engine::ObjectRef brakeButton;
  engine::ObjectRef leftButton;
  engine::ObjectRef rightButton;
  /// Shown only for a helicopter.
  engine::ObjectRef upButton;
  engine::ObjectRef downButton;
  engine::ObjectRef resetButton;
  /// A Button whose on-click list pauses (PauseGame by default).
  engine::ObjectRef pauseButton;
  /// The button the Pause key presses while game time is stopped; empty: ResumeGame.
  engine::ObjectRef resumeButton;
  /// Shown by PauseGame and hidden by ResumeGame; may be empty.
  engine::ObjectRef pausePanel;
  /// More on-screen controls of the vehicle (the truck's light buttons), hidden with these.
  std::vector<engine::ObjectRef> extraControls;

  void start() override;
  void update() override;

  /// Stops game time and sound and shows the pause panel.
  void PauseGame();
  /// Starts game time and sound again and hides the pause panel.
  void ResumeGame();

 private:
  enum Pad { Throttle, Brake, Left, Right, Up, Down, Reset, kPads };
  bool held(const engine::ObjectRef& button) const;
  void pressed(Pad pad, bool down);
  void pauseKey();
  void show(bool on);

  std::array<bool, kPads> held_{};
  bool shown_ = true;
};

}  // namespace game
