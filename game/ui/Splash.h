#pragma once
// The component of the first scene: moves on to the main menu after 2.5 s of game time.
// On a launch where the privacy policy was never accepted it shows the policy panel
// instead, and the panel moves on once the player accepts: waiting never skips consent.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Splash : public engine::Component {
 public:
  /// The privacy-policy panel (inactive in the scene), or none.
  engine::Handle<engine::Object> policyPanel;

  void start() override;
  /// Loads the scene at build position 1 (the main menu), or, while the policy is not
  /// accepted, shows policyPanel and leaves the move to it.
  void MainMenu();
};

}  // namespace game
