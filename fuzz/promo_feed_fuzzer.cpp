// Feeds arbitrary bytes to the promo feed reader: the parse, the count and the pick
// must end with a document or a refusal, never a crash, a hang or a read out of bounds.
// The first byte picks the rotation state, so the pick sees every position.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/backends/pugixml/PugiXmlService.h"
#include "engine/core/Log.h"
#include "game/promo/PromoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto xml = [] {
    engine::setLogToStdout(false);
    return engine::makePugiXmlService({.maxBytes = game::PromoFeed::kFeedMaxBytes, .maxDepth = 64});
  }();
  if (size == 0) return 0;
  double pickGame = data[0] % 8;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto doc = game::PromoFeed::parse(*xml, text, "fuzz", "fuzz: ");
  if (!doc) return 0;
  auto count = game::PromoFeed::readCount((*doc)->select("games/count"), 3);
  if (!count) return 0;
  const std::int32_t countAds = *count;
  auto games = (*doc)->select("games/game");
  auto picked = game::PromoFeed::pick(games, pickGame, countAds, "com.familyday.game");
  if (!picked) return 0;
  const game::PromoFeed::Pick& p = *picked;
  if (p.kind == game::PromoFeed::Pick::Kind::Game &&
      p.game.link.find("com.familyday.game") != std::string::npos)
    __builtin_trap();  // a self-match must never come back as a game to show
  if (pickGame < 1 || (countAds >= 1 && pickGame > countAds)) __builtin_trap();
  (void)game::PromoFeed::selfMatchBound(countAds, games.size());
  return 0;
}
