#pragma once
// A tile promoting one of the maker's other games: the icon (PromoIcon) and the banner
// (PromoBanner) are this view with their own caption element, log lines and rotation.
// It fetches the promo feed when it starts, picks the next game of its class's
// rotation, and shows itself as soon as the thumbnail has arrived. A tap opens the
// game's link and moves on to the next game.

#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Routine.h"
#include "game/promo/PromoView.h"

namespace game {

class PromoTile : public PromoView {
 public:
  /// Raw-image element for the thumbnail.
  engine::Ref<engine::RawImage> promoImage;

  /// The thumbnail routine: download thumbURL, then show it with the caption.
  engine::Routine setThumb() override;
  /// Bound to the tile's button: opens link, then fetches the next game.
  void goPromoGame();
  /// Hides the tile and fetches the feed again; the fetch and thumbnail in progress end.
  void runStart() override;

 protected:
  /// The text element that shows the caption.
  virtual engine::Ref<engine::Text>& caption() = 0;
};

}  // namespace game
