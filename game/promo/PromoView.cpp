/*
 * Takes a promo view from its start to a running thumbnail routine. A fetch waits for the
 * download, parses it, stores the feed's count and only then picks, because the pick wraps its
 * rotation at that count. A picked game starts the thumbnail; a game that is this application
 * itself sends control back to runStart, so the whole path runs again until selfMatches reaches
 * its bound. Both routines are kept in feed_ and thumb_, so that a restart can end them.
 */
#include "game/promo/PromoView.h"

#include <memory>

#include "engine/components/ui/CanvasGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/Services.h"
#include "engine/services/WebService.h"
#include "game/promo/PromoDownload.h"
#include "game/promo/PromoSettings.h"

namespace game {

std::string PromoView::feedAddress() const {
  return PromoFeed::addressFor(PromoFeed::platform(), crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS,
                               crossPromoXMLUrlWeb);
}

void PromoView::awake() {
  const PromoSettings& s = PromoSettings::current();
  if (crossPromoXMLUrlAndroid.empty()) crossPromoXMLUrlAndroid = s.feedAndroid;
  if (crossPromoXMLUrlIOS.empty()) crossPromoXMLUrlIOS = s.feedIOS;
  if (crossPromoXMLUrlWeb.empty()) crossPromoXMLUrlWeb = s.feedWeb;
}

void PromoView::stopFetch() {
  stopRoutine(feed_);
  stopRoutine(thumb_);
}

void PromoView::startFetch() { feed_ = startRoutine(fetch()); }

void PromoView::startThumb() {
  stopRoutine(thumb_);
  thumb_ = startRoutine(setThumb());
}

// A failure logs the view's line (after the web service's own, for a download) and ends
// the routine with the view as it is: hidden.
engine::Routine PromoView::fetch() {
  // Taken once before the wait, so the download and a parse error name the same address.
  const std::string from = feedAddress();
  std::shared_ptr<engine::WebDownload> dl = PromoDownload::feed(from);
  if (!dl) co_return;
  auto arrived = PromoDownload::finished(*dl);
  co_await arrived;
  if (!dl->ok()) {
    engine::log(std::string(texts().errorPrefix) + dl->error());
    co_return;
  }
  const engine::XmlService* xml = engine::services().xml;
  if (!xml) {
    engine::log(std::string(texts().errorPrefix) + "no XML service in this build");
    co_return;
  }
  auto doc = PromoFeed::parse(*xml, dl->text(), from, texts().errorPrefix);
  if (!doc) {
    engine::log(doc.error().message);
    co_return;
  }
  if (!ProcessGamesCount((*doc)->select("games/count"))) co_return;
  // True also covers no match and a self-match, so feedParsed does not tell that a thumbnail was
  // started.
  if (ProcessGames((*doc)->select("games/game"))) feedParsed();
}

bool PromoView::ProcessGamesCount(const std::vector<engine::XmlNode>& nodes) {
  engine::Result<std::int32_t> count = PromoFeed::readCount(nodes, countAds);
  if (count) {
    // A later feed without count elements goes on with this number, since readCount falls back to
    // countAds.
    countAds = *count;
    return true;
  }
  engine::log(std::string(texts().errorPrefix) + feedAddress() + ": " + count.error().message);
  return false;
}

bool PromoView::ProcessGames(const std::vector<engine::XmlNode>& nodes) {
  // pick advances rotation() in place: with countAds 3, a position of 2 becomes 3 and the next
  // pick wraps to 1.
  engine::Result<PromoFeed::Pick> picked =
      PromoFeed::pick(nodes, rotation(), countAds, PromoFeed::packageId());
  if (!picked) {
    engine::log(std::string(texts().errorPrefix) + feedAddress() + ": " + picked.error().message);
    return false;
  }
  PromoFeed::Pick& p = *picked;
  if (p.kind == PromoFeed::Pick::Kind::NoMatch) {
    // Ends a run of self-matches; the text fields keep the previous pick and no thumbnail is
    // started, so the view stays hidden.
    selfMatches = 0;
    return true;
  }
  promoText = std::move(p.game.promoText);
  thumbURL = std::move(p.game.thumbURL);
  link = std::move(p.game.link);
  if (p.kind == PromoFeed::Pick::Kind::SelfMatch) {
    selfMatched(nodes.size());
    return true;
  }
  selfMatches = 0;
  if (texts().logThumbStart) engine::log("starting thumb setting : " + thumbURL);
  startThumb();
  return true;
}

// A feed whose every game in rotation is this game would be fetched without end: after
// one full rotation of self-matches in a row the view gives up and stays hidden.
void PromoView::selfMatched(std::size_t gameCount) {
  engine::log(std::string(texts().selfMatch));
  // With countAds 3 and five games the bound is 3: the first two self-matches fetch again, the
  // third gives up.
  if (++selfMatches < PromoFeed::selfMatchBound(countAds, gameCount)) {
    runStart();
    return;
  }
  engine::log(std::string(texts().name) + ": every game in rotation is this game (" +
              std::to_string(selfMatches) + " fetches in a row): staying hidden");
  selfMatches = 0;
}

void PromoView::setOpacity(float alpha) {
  engine::CanvasGroup* g = object().get<engine::CanvasGroup>();
  if (!g) g = object().addComponent<engine::CanvasGroup>();
  g->alpha = alpha;
  g->interactable = alpha > 0;
  g->blocksRaycasts = alpha > 0;
}

}  // namespace game
