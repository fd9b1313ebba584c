#include "game/promo/PromoTile.h"

#include <memory>

#include "engine/services/WebService.h"
#include "game/promo/PromoDownload.h"
#include "game/promo/PromoLink.h"

namespace game {

engine::Routine PromoTile::setThumb() {
  auto dl = PromoDownload::thumbnail(thumbURL);
  if (!dl) co_return;
  auto arrived = PromoDownload::finished(*dl);
  co_await arrived;
  if (dl->progress() < 1.0f) co_return;
  if (promoImage) promoImage->setPixels(std::make_shared<const engine::Image>(dl->image()));
  if (engine::Ref<engine::Text>& text = caption()) text->text = promoText;
  setOpacity(1);
}

void PromoTile::goPromoGame() {
  PromoLink::open(link);
  selfMatches = 0;
  runStart();
}

// A restart replaces the fetch and thumbnail in progress, so that one start consumes
// one rotation position and a late thumbnail never shows over a newer pick.
void PromoTile::runStart() {
  stopFetch();
  setOpacity(0);
  startFetch();
}

}  // namespace game
