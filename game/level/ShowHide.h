#pragma once
// Lets a button show or hide a panel: the operations act on this component's own object
// (the objectives panel's OK hides the panel beside starting play).

#include "engine/core/Component.h"

namespace game {

class ShowHide : public engine::Component {
 public:
  /// Activates this object.
  void Show();
  /// Deactivates this object.
  void Hide();
};

}  // namespace game
