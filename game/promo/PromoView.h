#pragma once
// What the three promo views share: the feed fields, the start that fetches the promo
// feed and picks the next game of the view's class's rotation (with its bounded
// self-match re-fetch), and the opacity of the view's canvas group, by which a view is
// hidden and shown. A view says what it logs, which rotation it follows, how it starts
// again and what it does with a pick.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/XmlService.h"
#include "game/promo/PromoFeed.h"

namespace game {

class PromoView : public engine::Component {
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
  /// Games in rotation; replaced by the feed's count id.
  std::int32_t countAds = 3;

  /// Fills the empty feed addresses from the build's settings.
  void awake() override;
  void start() override { runStart(); }

  /// Reads the feed's "games/count" nodes into countAds; false (after one log line)
  /// ends the feed.
  bool ProcessGamesCount(const std::vector<engine::XmlNode>& nodes);
  /// Picks the next game from the feed's "games/game" nodes, then starts the thumbnail
  /// or fetches again past this game itself; false (after one log line) when the feed
  /// is broken.
  bool ProcessGames(const std::vector<engine::XmlNode>& nodes);

  /// What this kind of view logs.
  virtual const PromoFeed::ViewTexts& texts() const = 0;
  /// The rotation position of this kind of view, shared by every view of its kind.
  virtual double& rotation() = 0;
  /// The view's whole start routine again: hide, fetch, pick.
  virtual void runStart() = 0;
  /// The thumbnail routine of the picked game.
  virtual engine::Routine setThumb() = 0;
  /// The feed address the view uses on this platform.
  std::string feedAddress() const;

 protected:
  /// A feed was read to the end of the pick.
  virtual void feedParsed() {}
  /// Ends the fetch and the thumbnail routine in progress.
  void stopFetch();
  /// Starts a fetch: download the feed, parse it, then ProcessGamesCount and ProcessGames.
  void startFetch();
  /// Sets the opacity of the view's canvas group (0 or 1); a hidden view takes no taps.
  void setOpacity(float alpha);

  /// Self-matches in a row since the last game shown or user action.
  int selfMatches = 0;

 private:
  engine::Routine fetch();
  void selfMatched(std::size_t gameCount);
  void startThumb();

  engine::RoutineRef feed_;
  engine::RoutineRef thumb_;
};

}  // namespace game
