#pragma once
// The feed steps that the three promo views share: the fetch routine, the count, the
// pick with its bounded self-match re-fetch, and the opacity of the view's canvas group.
//
// A View provides, besides the feed fields of its class (crossPromoXMLUrlAndroid, ...IOS,
// ...Web, countAds, promoText, thumbURL, link, static pickGame):
//   static constexpr PromoFeed::ViewTexts kTexts;   what it logs
//   int selfMatches;        self-matches in a row since the last game shown or user action
//   void runStart();        its whole start routine again (hide, fetch, pick)
//   void startThumb();      starts setThumb for the picked game
//   void feedParsed();      a feed was read to the end of the pick

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/ui/CanvasGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/services/web.h"
#include "engine/services/xml.h"
#include "game/promo/PromoDownload.h"
#include "game/promo/PromoFeed.h"
#include "game/promo/PromoSettings.h"

namespace game {

template <class View>
class PromoFeedClient {
 public:
  /// The feed address the view uses on this platform.
  static std::string address(const View& v) {
    return PromoFeed::addressFor(PromoFeed::platform(), v.crossPromoXMLUrlAndroid,
                                 v.crossPromoXMLUrlIOS, v.crossPromoXMLUrlWeb);
  }

  /// Fills the view's empty feed addresses from the build's settings.
  static void takeDefaultAddresses(View& v) {
    const PromoSettings& s = PromoSettings::current();
    if (v.crossPromoXMLUrlAndroid.empty()) v.crossPromoXMLUrlAndroid = s.feedAndroid;
    if (v.crossPromoXMLUrlIOS.empty()) v.crossPromoXMLUrlIOS = s.feedIOS;
    if (v.crossPromoXMLUrlWeb.empty()) v.crossPromoXMLUrlWeb = s.feedWeb;
  }

  /// The fetch: download the feed, parse it, then ProcessGamesCount and ProcessGames.
  /// A failure logs the view's line (after the web service's own, for a download) and
  /// ends the routine with the view as it is: hidden.
  static engine::Routine fetch(View& v) {
    const std::string from = address(v);
    std::shared_ptr<engine::WebDownload> dl = PromoDownload::feed(from);
    if (!dl) co_return;
    auto arrived = PromoDownload::finished(*dl);
    co_await arrived;
    if (!dl->ok()) {
      engine::log(std::string(View::kTexts.errorPrefix) + dl->error());
      co_return;
    }
    const engine::XmlService* xml = engine::services().xml;
    if (!xml) {
      engine::log(std::string(View::kTexts.errorPrefix) + "no XML service in this build");
      co_return;
    }
    auto doc = PromoFeed::parse(*xml, dl->text(), from, View::kTexts.errorPrefix);
    if (!doc) {
      engine::log(doc.error().message);
      co_return;
    }
    if (!v.ProcessGamesCount((*doc)->select("games/count"))) co_return;
    if (v.ProcessGames((*doc)->select("games/game"))) v.feedParsed();
  }

  /// ProcessGamesCount of every view: false (after one log line) ends the feed.
  static bool processGamesCount(View& v, const std::vector<engine::XmlNode>& nodes) {
    engine::Result<std::int32_t> count = PromoFeed::readCount(nodes, v.countAds);
    if (count) {
      v.countAds = *count;
      return true;
    }
    engine::log(std::string(View::kTexts.errorPrefix) + address(v) + ": " + count.error().message);
    return false;
  }

  /// ProcessGames of every view: the pick, then setThumb or a re-fetch. False (after one
  /// log line) when the feed is broken.
  static bool processGames(View& v, const std::vector<engine::XmlNode>& nodes) {
    engine::Result<PromoFeed::Pick> picked = PromoFeed::pick(nodes, View::pickGame, v.countAds, PromoFeed::packageId());
    if (!picked) {
      engine::log(std::string(View::kTexts.errorPrefix) + address(v) + ": " + picked.error().message);
      return false;
    }
    PromoFeed::Pick& p = *picked;
    if (p.kind == PromoFeed::Pick::Kind::NoMatch) {
      v.selfMatches = 0;
      return true;
    }
    v.promoText = std::move(p.game.promoText);
    v.thumbURL = std::move(p.game.thumbURL);
    v.link = std::move(p.game.link);
    if (p.kind == PromoFeed::Pick::Kind::SelfMatch) {
      selfMatched(v, nodes.size());
      return true;
    }
    v.selfMatches = 0;
    if (View::kTexts.logThumbStart) engine::log("starting thumb setting : " + v.thumbURL);
    v.startThumb();
    return true;
  }

  /// Sets the opacity of the view's canvas group (0 or 1); a hidden view takes no taps.
  static void setOpacity(engine::Component& view, float alpha) {
    engine::CanvasGroup* g = view.object().get<engine::CanvasGroup>();
    if (!g) g = view.object().addComponent<engine::CanvasGroup>();
    g->alpha = alpha;
    g->interactable = alpha > 0;
    g->blocksRaycasts = alpha > 0;
  }

 private:
  // A feed whose every game in rotation is this game would be fetched without end:
  // after one full rotation of self-matches in a row the view gives up and stays hidden.
  static void selfMatched(View& v, std::size_t gameCount) {
    engine::log(std::string(View::kTexts.selfMatch));
    if (++v.selfMatches < PromoFeed::selfMatchBound(v.countAds, gameCount)) {
      v.runStart();
      return;
    }
    engine::log(std::string(View::kTexts.name) + ": every game in rotation is this game (" +
                std::to_string(v.selfMatches) + " fetches in a row): staying hidden");
    v.selfMatches = 0;
  }
};

}  // namespace game
