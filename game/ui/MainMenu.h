#pragma once
// The household main menu: the way to the level grid, the exit dialog (the Back key opens
// it, it never quits by itself), the external links, and the start-up of the ad stack
// from its template when no ad facade exists yet.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/Refs.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  /// The loading screen shown while the next scene loads.
  engine::Handle<engine::Object> loading;
  /// The exit confirmation panel.
  engine::Handle<engine::Object> ExitDialog;
  /// The ad stack's template, copied once when no ad facade exists.
  engine::TemplateRef adsManager;

  /// Makes the ad stack from adsManager when no facade exists.
  void awake() override;
  /// Asks the ad facade for a banner.
  void onEnable() override;
  /// The Back key opens the exit dialog.
  void update() override;

  /// Shows the loading screen and loads "LevelSelection".
  void ToLevelSelection();
  /// Shows the exit dialog.
  void ExitPopUp();
  /// Quits the application (the exit dialog's confirmation).
  void exit();
  /// No effect: there is nothing to buy on the desktop.
  void Remove_Ads() {}
  /// Opens the publisher's developer page.
  void More();
  /// Opens the game's own store page.
  void RateUS();
  /// Opens the publisher's social page.
  void Face_book();
};

}  // namespace game
