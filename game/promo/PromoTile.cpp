#include "game/promo/PromoTile.h"

#include "game/promo/PromoDownload.h"
#include "game/promo/PromoFeedClient.h"
#include "game/promo/PromoLink.h"

namespace game {

using Client = PromoFeedClient<PromoTile>;

void PromoTile::awake() { Client::takeDefaultAddresses(*this); }

void PromoTile::start() { runStart(); }

bool PromoTile::ProcessGamesCount(const std::vector<engine::XmlNode>& nodes) {
  return Client::processGamesCount(*this, nodes);
}

bool PromoTile::ProcessGames(const std::vector<engine::XmlNode>& nodes) {
  return Client::processGames(*this, nodes);
}

engine::Routine PromoTile::setThumb() {
  auto dl = PromoDownload::thumbnail(thumbURL);
  if (!dl) co_return;
  auto arrived = PromoDownload::finished(*dl);
  co_await arrived;
  if (dl->progress() < 1.0f) co_return;
  if (promoImage) promoImage->setPixels(std::make_shared<const engine::Image>(dl->image()));
  if (engine::Ref<engine::Text>& text = caption()) text->text = promoText;
  Client::setOpacity(*this, 1);
}

void PromoTile::goPromoGame() {
  PromoLink::open(link);
  selfMatches = 0;
  runStart();
}

// A restart replaces the fetch and thumbnail in progress, so that one start consumes
// one rotation position and a late thumbnail never shows over a newer pick.
void PromoTile::runStart() {
  stopRoutine(feed_);
  stopRoutine(thumb_);
  Client::setOpacity(*this, 0);
  feed_ = startRoutine(Client::fetch(*this));
}

void PromoTile::startThumb() {
  stopRoutine(thumb_);
  thumb_ = startRoutine(setThumb());
}

}  // namespace game
