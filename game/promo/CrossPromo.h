#pragma once
// The full-screen promo interstitial, on its own canvas (the canvas of the view's parent
// object). It fetches the promo feed when it starts and downloads the picked game's
// thumbnail, but stays hidden until a menu asks with showMorvaAds. A tap opens the
// game's link; a tap or the close button hides it and fetches the next game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/Text.h"
#include "engine/services/WebService.h"
#include "game/promo/PromoFeed.h"
#include "game/promo/PromoView.h"

namespace game {

class CrossPromo : public PromoView {
 public:
  /// The thumbnail download in progress or finished (null before the first pick). It
  /// stays until the next pick replaces it, so a close keeps the last game showable.
  std::shared_ptr<engine::WebDownload> www;
  /// The canvas that carries the interstitial: the parent object's, set at each start.
  engine::Ref<engine::Canvas> thisCanv;
  /// Caption element; unset: the Text of the object named "_t8t_title".
  engine::Ref<engine::Text> txtTitle;
  /// Picture element; unset: the RawImage of the object named "_promo512".
  engine::Ref<engine::RawImage> imgPromo512;
  /// Set once a feed was fetched and parsed; never cleared.
  bool network = false;
  /// The rotation position of every CrossPromo, kept for the whole run (1-based once used).
  static inline double pickGame = 0;
  /// What the interstitial logs.
  static constexpr PromoFeed::ViewTexts kTexts{
      "Morva Interstitial ERROR: ", "name matched intersitial", "CrossPromo", false};

  /// The thumbnail routine: starts the download into www, sets the caption, waits.
  engine::Routine setThumb() override;
  /// Bound to the interstitial's button: opens link, then closes.
  void goPromoGame();
  /// Runs the start routine again: a hidden fetch of the next game.
  void requestMorvaAds();
  /// Shows the interstitial when a feed was parsed and the thumbnail has arrived; logs
  /// "no ads available" while it has not.
  void showMorvaAds();
  /// Bound to the close button: hides, then fetches the next game.
  void closePromoGame();

  const PromoFeed::ViewTexts& texts() const override { return kTexts; }
  double& rotation() override { return pickGame; }
  /// Finds its canvas and elements, raises the canvas above every other, hides, fetches.
  void runStart() override;

 protected:
  void feedParsed() override { network = true; }

 private:
  void findElements();
  void raiseCanvas();
  void setCanvasEnabled(bool on);

  bool warnedNoCanvas_ = false;
};

}  // namespace game
