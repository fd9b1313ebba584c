#pragma once
// A tile promoting one of the maker's other games: the icon (PromoIcon) and the banner
// (PromoBanner) are this view with their own caption element, log lines and rotation.
// It fetches the promo feed when it starts, picks the next game of its class's
// rotation, and shows itself as soon as the thumbnail has arrived. A tap opens the
// game's link and moves on to the next game.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Component.h"
#include "engine/services/xml.h"
#include "game/promo/PromoFeed.h"

namespace game {

class PromoTile : public engine::Component {
 public:
  /// Caption of the picked game.
  std::string promoText;
  /// Thumbnail address of the picked game.
  std::string thumbURL;
  /// Store link of the picked game.
  std::string link;
  /// Feed on iPhone; "" takes the build settings' promoFeedIOS.
  std::string crossPromoXMLUrlIOS;
  /// Feed on any other platform (the desktop); "" takes promoFeedWeb.
  std::string crossPromoXMLUrlWeb;
  /// Feed on Android; "" takes promoFeedAndroid.
  std::string crossPromoXMLUrlAndroid;
  /// Raw-image element for the thumbnail.
  engine::Ref<engine::RawImage> promoImage;
  /// Games in rotation; replaced by the feed's count id.
  std::int32_t countAds = 3;

  void awake() override;
  void start() override;

  /// Reads the feed's "games/count" nodes into countAds; false ends the feed.
  bool ProcessGamesCount(const std::vector<engine::XmlNode>& nodes);
  /// Picks the next game from the feed's "games/game" nodes; false ends the feed.
  bool ProcessGames(const std::vector<engine::XmlNode>& nodes);
  /// The thumbnail routine: download thumbURL, then show it with the caption.
  engine::Routine setThumb();
  /// Bound to the tile's button: opens link, then fetches the next game.
  void goPromoGame();

  // --- for the shared feed routine (PromoFeedClient) ---------------------------
  /// What this kind of tile logs.
  virtual const PromoFeed::ViewTexts& texts() const = 0;
  /// The rotation position of this kind of tile, shared by all of its kind.
  virtual double& rotation() = 0;
  int selfMatches = 0;
  void runStart();
  void startThumb();
  void feedParsed() {}

 protected:
  /// The text element that shows the caption.
  virtual engine::Ref<engine::Text>& caption() = 0;

 private:
  engine::RoutineRef feed_;
  engine::RoutineRef thumb_;
};

}  // namespace game
