#pragma once
// The ad break of a menu or result panel: each time the panel is enabled and a static
// interstitial is ready, the viewing-ad overlay shows and the ad follows 0.5 s of game
// time later.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

class AdShowwwww : public engine::Component {
 public:
  /// The viewing-ad overlay (scene data).
  engine::Handle<engine::Object> viewingAd;

  void onEnable() override;
  /// Shows the static interstitial and removes the overlay.
  void ShowAd();
};

}  // namespace game
