#pragma once
// A small icon promoting one of the maker's other games, with the game's name (see
// PromoTile for what it does).

#include "engine/components/ui/Text.h"
#include "game/promo/PromoFeed.h"
#include "game/promo/PromoTile.h"

namespace game {

class PromoIcon final : public PromoTile {
 public:
  /// Text element for the caption.
  engine::Ref<engine::Text> gameName;
  /// The rotation position of every PromoIcon, kept for the whole run (1-based once used).
  static inline double pickGame = 0;
  /// What an icon logs.
  static constexpr PromoFeed::ViewTexts kTexts{"ICON ERROR: ", "ICON name matched", "PromoIcon",
                                               true};

  const PromoFeed::ViewTexts& texts() const override { return kTexts; }
  double& rotation() override { return pickGame; }

 protected:
  engine::Ref<engine::Text>& caption() override { return gameName; }
};

}  // namespace game
