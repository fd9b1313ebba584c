/*
 * Fills a registry with four promotion component types, chaining each type's fields and operations
 * onto its add() call. Every entry pairs a text name with a member pointer, so renaming a C++
 * member leaves the name used by data unchanged, while editing the text breaks whatever refers to
 * it. Members inherited from a shared base are bound again for each concrete class, so a new
 * shared field has to be added to each chain that needs it.
 */
#include "game/promo/PromoComponents.h"

#include "engine/data/Registry.h"
#include "game/promo/CrossPromo.h"
#include "game/promo/PromoBanner.h"
#include "game/promo/PromoIcon.h"
#include "game/promo/TestPromo.h"

namespace game {

void registerPromoComponents(engine::Registry& reg) {
  // The thumbnail download and the rotation position stay unregistered as run-time state. thisCanv
  // is registered, but runStart() overwrites it from the parent object, so a loaded value does not
  // survive a start.
  reg.add<CrossPromo>("CrossPromo")
      .field("promoText", &CrossPromo::promoText)
      .field("thumbURL", &CrossPromo::thumbURL)
      .field("link", &CrossPromo::link)
      .field("crossPromoXMLUrlIOS", &CrossPromo::crossPromoXMLUrlIOS)
      .field("crossPromoXMLUrlWeb", &CrossPromo::crossPromoXMLUrlWeb)
      .field("crossPromoXMLUrlAndroid", &CrossPromo::crossPromoXMLUrlAndroid)
      .field("thisCanv", &CrossPromo::thisCanv)
      .field("txtTitle", &CrossPromo::txtTitle)
      .field("imgPromo512", &CrossPromo::imgPromo512)
      .field("network", &CrossPromo::network)
      .field("countAds", &CrossPromo::countAds)
      .op("goPromoGame", &CrossPromo::goPromoGame)
      .op("requestMorvaAds", &CrossPromo::requestMorvaAds)
      .op("showMorvaAds", &CrossPromo::showMorvaAds)
      .op("closePromoGame", &CrossPromo::closePromoGame);
  reg.add<PromoIcon>("PromoIcon")
      .field("promoText", &PromoIcon::promoText)
      .field("thumbURL", &PromoIcon::thumbURL)
      .field("link", &PromoIcon::link)
      .field("gameName", &PromoIcon::gameName)
      .field("crossPromoXMLUrlIOS", &PromoIcon::crossPromoXMLUrlIOS)
      .field("crossPromoXMLUrlWeb", &PromoIcon::crossPromoXMLUrlWeb)
      .field("crossPromoXMLUrlAndroid", &PromoIcon::crossPromoXMLUrlAndroid)
      .field("promoImage", &PromoIcon::promoImage)
      .field("countAds", &PromoIcon::countAds)
      .op("goPromoGame", &PromoIcon::goPromoGame);
  // bannerText is the element caption() hands to the base class; the other members bound here are
  // inherited.
  reg.add<PromoBanner>("PromoBanner")
      .field("promoText", &PromoBanner::promoText)
      .field("thumbURL", &PromoBanner::thumbURL)
      .field("link", &PromoBanner::link)
      .field("bannerText", &PromoBanner::bannerText)
      .field("crossPromoXMLUrlIOS", &PromoBanner::crossPromoXMLUrlIOS)
      .field("crossPromoXMLUrlWeb", &PromoBanner::crossPromoXMLUrlWeb)
      .field("crossPromoXMLUrlAndroid", &PromoBanner::crossPromoXMLUrlAndroid)
      .field("promoImage", &PromoBanner::promoImage)
      .field("countAds", &PromoBanner::countAds)
      .op("goPromoGame", &PromoBanner::goPromoGame);
  // Registered with one operation and no fields.
  reg.add<TestPromo>("TestPromo").op("Show", &TestPromo::Show);
}

}  // namespace game
