#include "game/promo/PromoBanner.h"

#include "game/promo/PromoDownload.h"
#include "game/promo/PromoFeedClient.h"
#include "game/promo/PromoLink.h"

namespace game {

using Client = PromoFeedClient<PromoBanner>;

void PromoBanner::awake() { Client::takeDefaultAddresses(*this); }

void PromoBanner::start() { runStart(); }

bool PromoBanner::ProcessGamesCount(const std::vector<engine::XmlNode>& nodes) {
  return Client::processGamesCount(*this, nodes);
}

bool PromoBanner::ProcessGames(const std::vector<engine::XmlNode>& nodes) {
  return Client::processGames(*this, nodes);
}

engine::Routine PromoBanner::setThumb() {
  auto dl = PromoDownload::thumbnail(thumbURL);
  if (!dl) co_return;
  auto arrived = PromoDownload::finished(*dl);
  co_await arrived;
  if (dl->progress() < 1.0f) co_return;
  if (promoImage) promoImage->setPixels(std::make_shared<const engine::Image>(dl->image()));
  if (bannerText) bannerText->text = promoText;
  Client::setOpacity(*this, 1);
}

void PromoBanner::goPromoGame() {
  PromoLink::open(link);
  selfMatches = 0;
  runStart();
}

// A restart replaces the fetch and thumbnail in progress, so that one start consumes
// one rotation position and a late thumbnail never shows over a newer pick.
void PromoBanner::runStart() {
  stopRoutine(feed_);
  stopRoutine(thumb_);
  Client::setOpacity(*this, 0);
  feed_ = startRoutine(Client::fetch(*this));
}

void PromoBanner::startThumb() {
  stopRoutine(thumb_);
  thumb_ = startRoutine(setThumb());
}

}  // namespace game
