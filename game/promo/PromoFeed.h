#pragma once
// The promo feed: reading it and picking the next game in rotation.
//
// The feed is an XML document:
//
//   <games>
//     <count id="3"/>
//     <game id="1"><promoText>..</promoText><thumbURL>..</thumbURL><Link>..</Link></game>
//     ...
//   </games>
//
// Names compare exactly, case included. Ids are decimal 16-bit signed integers and
// compare as numbers ("02" is 2). The three promo views share this code; each keeps its
// own fields and its own class-wide rotation position.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/DeviceService.h"
#include "engine/services/XmlService.h"

namespace game {

class PromoFeed {
 public:
  /// The largest feed accepted, bytes; a larger body fails while it arrives.
  static constexpr std::size_t kFeedMaxBytes = 1u << 20;

  /// The texts one view logs.
  struct ViewTexts {
    std::string_view errorPrefix;  ///< put before a download error's text
    std::string_view selfMatch;    ///< logged when the picked game is this game
    std::string_view name;         ///< names the view in the lines this code adds
    bool logThumbStart;            ///< log "starting thumb setting : " + thumbURL
  };

  /// The picked game's texts.
  struct Game {
    std::string promoText;
    std::string thumbURL;
    std::string link;
  };

  /// What a pick over the feed's games found (a broken feed is the pick's failure).
  struct Pick {
    enum class Kind {
      Game,       ///< a game to show
      SelfMatch,  ///< the picked game links to the running application
      NoMatch,    ///< no game has the picked id: nothing to show this time
    };
    Kind kind = Kind::NoMatch;
    Game game;
  };

  /// A decimal 16-bit signed integer ("02", "-7", " 3 "), or nothing for anything else
  /// ("abc", "40000", "", "1.5").
  static std::optional<std::int16_t> toInt16(std::string_view text);

  /// The running device's platform kind (Other without a device service).
  static engine::PlatformKind platform();
  /// The feed address for `platform`: android, iOS, or web for every other kind.
  static const std::string& addressFor(engine::PlatformKind platform, const std::string& android,
                                       const std::string& iOS, const std::string& web);
  /// The running application's package identifier ("" when unknown).
  static std::string packageId();

  /// Parses a feed text into a document (never null). A text with a document type
  /// declaration or whose root is not `games` is refused with the line
  /// "ERRORPREFIX SOURCE: REASON"; a text the XML service refuses, with its line.
  /// Does not log: the caller does.
  static engine::Result<std::shared_ptr<const engine::XmlDocument>> parse(
      const engine::XmlService& xml, std::string_view text, std::string_view source,
      std::string_view errorPrefix);

  /// Reads the `count` elements: the id of the last one, or `countAds` when there are
  /// none. A missing or unreadable id fails with the reason ("count 2 has no id").
  static engine::Result<std::int32_t> readCount(const std::vector<engine::XmlNode>& counts,
                                                std::int32_t countAds);

  /// Advances `pickGame` (1, 2, ..., countAds, 1, ...) and finds the game with that id.
  /// A link containing `packageId` (case-sensitive; never when it is empty) is a
  /// self-match. Games after the picked one are not read. A broken game up to the
  /// picked one fails with the reason ("game 1 lacks promoText").
  static engine::Result<Pick> pick(const std::vector<engine::XmlNode>& games, double& pickGame,
                                   std::int32_t countAds, std::string_view packageId);

  /// How many self-matches in a row end a view's re-fetching: one full rotation,
  /// never more than the feed has games, at least 1.
  static int selfMatchBound(std::int32_t countAds, std::size_t gameCount);
};

}  // namespace game
