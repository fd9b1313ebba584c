#pragma once
// The gameplay HUD's buttons by key and gamepad, and one of each kind on screen.
//
// Of the action buttons (Pick up, Drop, Wake up, Interact, Drive ...) only the most
// relevant one shows: the first of the list that is active; the others keep their active
// state (the tasks own it) but are hidden and take no presses until it goes. The same
// holds for the pause buttons (the car's and the HUD's). Interact (Enter, Space, E,
// gamepad A) presses the shown action button while no panel is up; Pause (Escape, P,
// gamepad Start) presses the shown pause button, or a shown resume button when paused.
// When the window loses focus in play the game pauses, so the "Paused" panel shows.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class HudButtons : public engine::Component {
 public:
  /// The action buttons, most relevant first.
  std::vector<engine::Handle<engine::Object>> actionButtons;
  /// The pause buttons, preferred first.
  std::vector<engine::Handle<engine::Object>> pauseButtons;
  /// The buttons that resume a paused game (the pause panels' Resume).
  std::vector<engine::Handle<engine::Object>> resumeButtons;

  void update() override;

  /// The first active object of `list` (nullptr when none is).
  static engine::Object* firstShown(const std::vector<engine::Handle<engine::Object>>& list);

 private:
  /// Shows the first active button of `list` and hides the rest; returns the shown one.
  static engine::Object* showOne(const std::vector<engine::Handle<engine::Object>>& list);
  static bool press(engine::Object* button);
};

}  // namespace game
