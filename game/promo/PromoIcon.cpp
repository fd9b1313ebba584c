#include "game/promo/PromoIcon.h"

#include "game/promo/PromoDownload.h"
#include "game/promo/PromoFeedClient.h"
#include "game/promo/PromoLink.h"

namespace game {

using Client = PromoFeedClient<PromoIcon>;

void PromoIcon::awake() { Client::takeDefaultAddresses(*this); }

void PromoIcon::start() { runStart(); }

bool PromoIcon::ProcessGamesCount(const std::vector<engine::XmlNode>& nodes) {
  return Client::processGamesCount(*this, nodes);
}

bool PromoIcon::ProcessGames(const std::vector<engine::XmlNode>& nodes) {
  return Client::processGames(*this, nodes);
}

engine::Routine PromoIcon::setThumb() {
  auto dl = PromoDownload::thumbnail(thumbURL);
  if (!dl) co_return;
  auto arrived = PromoDownload::finished(*dl);
  co_await arrived;
  if (dl->progress() < 1.0f) co_return;
  if (promoImage) promoImage->setPixels(std::make_shared<const engine::Image>(dl->image()));
  if (gameName) gameName->text = promoText;
  Client::setOpacity(*this, 1);
}

void PromoIcon::goPromoGame() {
  PromoLink::open(link);
  selfMatches = 0;
  runStart();
}

// A restart replaces the fetch and thumbnail in progress, so that one start consumes
// one rotation position and a late thumbnail never shows over a newer pick.
void PromoIcon::runStart() {
  stopRoutine(feed_);
  stopRoutine(thumb_);
  Client::setOpacity(*this, 0);
  feed_ = startRoutine(Client::fetch(*this));
}

void PromoIcon::startThumb() {
  stopRoutine(thumb_);
  thumb_ = startRoutine(setThumb());
}

}  // namespace game
