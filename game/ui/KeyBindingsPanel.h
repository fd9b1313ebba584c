#pragma once
// The controls page of the settings: one row per game key, showing the keyboard key that
// drives it. Pressing a row's button waits for the next key the player presses and binds
// that physical key (by scancode) in its place, saved for the next launch; Escape or
// pressing the button again cancels the wait.

#include <string>
#include <vector>

#include "engine/components/ui/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class KeyBindingsPanel : public engine::Component {
 public:
  /// The game keys shown, by name ("Interact", "Pause", "W" ...), one per row.
  std::vector<std::string> keys;
  /// The text of each row's button, in the order of keys.
  std::vector<engine::Handle<engine::Text>> labels;

  void onEnable() override;
  void onDisable() override;
  /// While waiting: binds the first key pressed since the wait began.
  void update() override;

  /// Waits for the key that will drive row `row` (a second press of the row cancels).
  void Rebind(int row);
  /// Puts every shown key back to its default binding.
  void ResetAll();

  /// The row waiting for a key, or -1.
  int waiting() const { return waiting_; }

 private:
  void showLabels();
  void bind(int row, int scancode);

  int waiting_ = -1;
  std::vector<bool> heldAtStart_;
};

}  // namespace game
