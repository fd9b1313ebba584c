/*
 * Turns promo feed text into the one game a view should show. parse() accepts or refuses the
 * document, readCount() works out how many rotation positions there are, and pick() advances the
 * rotation and looks for the game whose id equals the new position. Failures come back as
 * engine::Result messages, leaving it to the caller to log them. The rotation counter belongs to
 * the caller and is changed through a reference; nothing is kept here between calls.
 */
#include "game/promo/PromoFeed.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace game {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Ids are short texts by nature; a long one is quoted cut so that a log line stays a line.
std::string quotedId(std::string_view s) {
  std::string out = "\"";
  // Control characters become '?' so that a line break inside an id cannot split the log line. The
  // unsigned cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and being
  // replaced too.
  for (char c : s.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  return out + (s.size() > 40 ? "...\"" : "\"");
}

// Messages count elements from 1, so index 0 is reported as "game 1" or "count 1".
engine::Result<std::int16_t> idOf(const engine::XmlNode& n, const char* what, std::size_t index) {
  const std::optional<std::string> id = n.attribute("id");
  if (!id) return engine::fail(std::string(what) + " " + std::to_string(index + 1) + " has no id");
  auto value = PromoFeed::toInt16(*id);
  if (!value) {
    return engine::fail(std::string(what) + " " + std::to_string(index + 1) + ": id " +
                        quotedId(*id) + " is not a number in -32768..32767");
  }
  return *value;
}

}  // namespace

std::optional<std::int16_t> PromoFeed::toInt16(std::string_view text) {
  text = trimmed(text);
  // from_chars takes a '-' but no '+'; a '+' is allowed only straight before a digit.
  if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9')
    text.remove_prefix(1);
  // The 16-bit target makes from_chars report 32768 as out of range, and comparing ptr with end
  // rejects trailing text such as "12a". Both " 7 " and "+7" give 7, while "+-7" fails because its
  // '+' was not stripped.
  std::int16_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

engine::PlatformKind PromoFeed::platform() {
  engine::DeviceService* device = engine::services().device;
  // Without a device service the platform is Other, for which addressFor() picks the web address.
  return device ? device->platform() : engine::PlatformKind::Other;
}

const std::string& PromoFeed::addressFor(engine::PlatformKind platform, const std::string& android,
                                         const std::string& iOS, const std::string& web) {
  switch (platform) {
    case engine::PlatformKind::Android:
      return android;
    case engine::PlatformKind::IPhone:
      return iOS;
    case engine::PlatformKind::Other:
      break;
  }
  return web;
}

std::string PromoFeed::packageId() {
  engine::DeviceService* device = engine::services().device;
  // An empty id turns off the self-match test in pick().
  return device ? device->packageId() : std::string();
}

engine::Result<std::shared_ptr<const engine::XmlDocument>> PromoFeed::parse(
    const engine::XmlService& xml, std::string_view text, std::string_view source,
    std::string_view errorPrefix) {
  auto refuse = [&](const std::string& why) {
    return engine::fail(std::string(errorPrefix) + std::string(source) + ": " + why);
  };
  // The parser never applies a DTD, but a feed has no use for one: refusing it keeps
  // unexpanded entity references from ever reaching the screen as captions.
  if (text.find("<!DOCTYPE") != std::string_view::npos)
    return refuse("has a document type declaration (a feed carries none)");
  auto doc = xml.parse(text, source);
  // A parser error is passed on unchanged; errorPrefix is added only to the refusals made in this
  // function.
  if (!doc) return doc;
  const std::string root = (*doc)->root().name();
  if (root != "games")
    return refuse("the root element is <" + root.substr(0, 40) + ">, not <games>");
  return doc;
}

engine::Result<std::int32_t> PromoFeed::readCount(const std::vector<engine::XmlNode>& counts,
                                                  std::int32_t countAds) {
  // The last count element wins: ids 5 and then 8 give 8, and an empty list gives countAds. One
  // unreadable id fails the whole call, even if a later one is good.
  std::int32_t value = countAds;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    auto id = idOf(counts[i], "count", i);
    if (!id) return engine::fail(id.error().message);
    value = *id;
  }
  return value;
}

engine::Result<PromoFeed::Pick> PromoFeed::pick(const std::vector<engine::XmlNode>& games,
                                                double& pickGame, std::int32_t countAds,
                                                std::string_view packageId) {
  // Positions run from 1 to countAds and wrap: with countAds 3, a counter of 0 moves through 1, 2,
  // 3 and back to 1. The step comes before any check, so a failing feed still uses up a position.
  pickGame = pickGame < countAds ? pickGame + 1 : 1;
  Pick out;
  for (std::size_t i = 0; i < games.size(); ++i) {
    auto id = idOf(games[i], "game", i);
    if (!id) return engine::fail(id.error().message);
    // Games are matched by id, not by their place in the list, and the first match ends the
    // search. A bad id ahead of the match therefore fails the pick, while one after it is never
    // read.
    if (*id != pickGame) continue;
    const engine::XmlNode text = games[i].child("promoText");
    const engine::XmlNode thumb = games[i].child("thumbURL");
    const engine::XmlNode link = games[i].child("Link");
    if (!text || !thumb || !link) {
      return engine::fail("game " + std::to_string(*id) + " lacks " +
                          (!text    ? "promoText"
                           : !thumb ? "thumbURL"
                                    : "Link"));
    }
    out.game = {text.text(), thumb.text(), link.text()};
    // The empty check matters because searching for an empty string succeeds at position 0, which
    // would make every link a self match.
    const bool self = !packageId.empty() && out.game.link.find(packageId) != std::string::npos;
    out.kind = self ? Pick::Kind::SelfMatch : Pick::Kind::Game;
    return out;
  }
  // Reached when no game has the current position as its id, an empty list included; the caller
  // gets a default-constructed Pick, not an error.
  return out;
}

int PromoFeed::selfMatchBound(std::int32_t countAds, std::size_t gameCount) {
  // Both values are compared as 64-bit, avoiding a signed/unsigned mix. 5 ads and 3 games give 3;
  // a zero or negative count is raised to 1.
  const std::int64_t bound = std::min<std::int64_t>(countAds, static_cast<std::int64_t>(gameCount));
  return static_cast<int>(std::max<std::int64_t>(bound, 1));
}

}  // namespace game
