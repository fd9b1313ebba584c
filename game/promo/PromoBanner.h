#pragma once
// A banner promoting one of the maker's other games, with the game's caption (see
// PromoTile for what it does).

#include "engine/components/ui/Text.h"
#include "game/promo/PromoFeed.h"
#include "game/promo/PromoTile.h"

namespace game {

class PromoBanner final : public PromoTile {
 public:
  /// Text element for the caption.
  engine::Ref<engine::Text> bannerText;
  /// The rotation position of every PromoBanner, kept for the whole run (1-based once used).
  static inline double pickGame = 0;
  /// What a banner logs.
  static constexpr PromoFeed::ViewTexts kTexts{"Morva icon ERROR: ", "morva icon name matched",
                                               "PromoBanner", true};

  const PromoFeed::ViewTexts& texts() const override { return kTexts; }
  double& rotation() override { return pickGame; }

 protected:
  engine::Ref<engine::Text>& caption() override { return bannerText; }
};

}  // namespace game
