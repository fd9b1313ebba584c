#pragma once
// The privacy-policy panel: asks for consent once, then moves on to the scene that
// follows its own in the build order. Once accepted it hides itself at every start.

#include "engine/core/Component.h"

namespace game {

class PrivacyPolicyController : public engine::Component {
 public:
  /// The name of the build settings link to the publisher's privacy-policy page.
  static constexpr const char* PrivacyPolicyLink = "privacy";

  /// With "PolicyAgreed" = 1: hides the panel and loads the next build position.
  void start() override;
  /// Accept: loads the next build position, stores "PolicyAgreed" = 1, hides the panel.
  void OnClickContinueButton();
  /// Quits the application; nothing is stored.
  void OnClickQuitButton();
  /// Opens the privacy-policy page.
  void OnClickPrivayButton();

 private:
  void loadNext();
};

}  // namespace game
