#pragma once
// The loading screen: a timed progress bar that ends in a scene load by build position.
// Screens that load a scene themselves show it only as a cover.

#include "engine/components/ui/Slider.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class TheLoadingScript : public engine::Component {
 public:
  /// The progress bar (0..1).
  engine::Handle<engine::Slider> loadingslider;
  /// Build position loaded when the bar is full; read only at the load.
  int SceneIndex = 1;

  /// The loading component created last; empty once it is destroyed.
  static engine::Handle<TheLoadingScript> instance;

  void awake() override;
  void start() override;

  /// Waits 1.5 s, then shows 0.1, 0.2 ... 0.9 (single precision, 0.05 s apart) and loads
  /// build position SceneIndex once the next step passes 1.0.
  engine::Routine FakeLoading();
};

}  // namespace game
