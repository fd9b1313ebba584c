#pragma once
// The rate-us dialogue. The main menu's instance counts the visits and offers the dialog
// 1 s after every third one, until the player rated or said never.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class RateUsScript : public engine::Component {
 public:
  /// The dialog panel.
  engine::Handle<engine::Object> rateDialogue;
  /// True for the instance that counts main-menu visits.
  bool isMainMenu = false;
  /// This visit's number, as counted at creation.
  int count = 0;

  /// Raises the ShowRateDailogue event: every enabled instance runs showDialogue.
  static void ShowRateDailogue();

  /// Hides the dialog; the main-menu instance counts the visit.
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// Waits `delay` seconds of game time, then showDialogue.
  engine::Routine showrateDialogue(float delay);
  /// Shows the dialog while "RateStatus" is 0.
  void showDialogue();
  /// Hides the dialog.
  void HideDialogue();
  /// Button sound, "RateStatus" = 1, the game's store page, hides the dialog.
  void RateNow();
  /// Hides the dialog, button sound: asked again three visits later.
  void RateLater();
  /// "RateStatus" = 1, button sound, hides the dialog.
  void RateNever();

 private:
  static std::vector<engine::Handle<RateUsScript>> subscribers_;
};

}  // namespace game
