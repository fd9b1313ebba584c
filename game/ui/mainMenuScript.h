#pragma once
// The vehicle-mode main menu: the entry to the rider and truck selection screens. The
// Back key quits at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class mainMenuScript : public engine::Component {
 public:
  /// The loading screen.
  engine::Handle<engine::Object> Loading;

  /// Time scale 1, the loading screen hidden, the main-menu music.
  void start() override;
  /// The Back key writes its line and quits.
  void update() override;

  /// Button sound, loading screen, isTruckButtonClicked = false, "PlayerSelection".
  void play();
  /// Button sound, loading screen, isTruckButtonClicked = true, "TruckSelection".
  void Trucks();
  /// Button sound, then the more-apps developer page.
  void moreApps();
};

}  // namespace game
