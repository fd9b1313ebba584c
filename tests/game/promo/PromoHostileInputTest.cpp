// Broken and hostile feeds and thumbnails: each ends that feed's processing with one
// clear line, the view hidden, and nothing fetched again.

#include <gtest/gtest.h>

#include "game/promo/PromoFixture.h"
#include "game/promo/PromoViews.h"

namespace {

using fdtest::gameXml;

// One broken input and the log text it must lead to. An empty `feed` leaves the answer to the
// server: one of its built-in traps, or a 404 for a path nobody set, as with /gone.
struct HostileCase {
  const char* name;
  std::string feedPath;  // where the feed address points
  std::string feed;      // served at /feed when not empty; "$" stands for the server's address
  std::string line;      // a log line holds this; "A|B": one of A or B (on a loaded machine
                         // a large body may reach the time-out before its size cap)
};

// Prints the name alone, which keeps feeds such as the one nested 100000 deep out of the test
// output.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::string withAddress(std::string text, const std::string& address) {
  // The search goes on behind the inserted address, so inserted text is never searched again and
  // the loop must end.
  for (auto at = text.find('$'); at != std::string::npos; at = text.find('$', at + address.size()))
    text.replace(at, 1, address);
  return text;
}

// PromoFixture derives from the plain ::testing::Test, so the parameter support is mixed in
// through WithParamInterface.
class PromoHostileInputTest : public fdtest::PromoFixture,
                              public ::testing::WithParamInterface<HostileCase> {};

TEST_P(PromoHostileInputTest, EndsTheFeedCleanlyAndHidden) {
  const HostileCase& c = GetParam();
  // The address without a path, so "$/1.png" turns into a full address on this run's port.
  const std::string base = server.url("");
  if (!c.feed.empty()) serveFeedText(withAddress(c.feed, base));
  server.set("/text.png", "<html>this is no picture</html>", "image/png");
  // 5 << 20 is 5242880 bytes, above the 4194304 the expected line names; the content is no picture
  // either, so the size has to be what is refused.
  server.set("/big.png", std::string(5u << 20, 'p'), "image/png");
  game::PromoSettings s = game::PromoSettings::current();
  // Changed before the tile exists, so that its first fetch goes to this case's path. Starting
  // from the current settings keeps the fixture's short time-outs.
  s.feedWeb = server.url(c.feedPath);
  game::PromoSettings::setCurrent(s);

  auto t = fdtest::makeTile<game::PromoIcon>(world());
  settle(t.object);
  // A few more frames: a retry, if there were one, would start in them.
  for (int i = 0; i < 10; ++i) world().frame(1.0f / 60);

  EXPECT_EQ(alphaOf(t.object), 0.0f);
  EXPECT_FALSE(t.picture->pixels);
  EXPECT_EQ(t.object->routineCount, 0);
  int seen = 0;
  const std::string either = withAddress(c.line, base);
  // Adds up the matches of each alternative. For "A|B" it counts A, then B; the last piece sets
  // bar to the size, from goes one past it and the loop ends. A sum of 1 means that one refusal
  // was logged once, not both and not one twice.
  for (std::size_t from = 0; from <= either.size();) {
    std::size_t bar = either.find('|', from);
    if (bar == std::string::npos) bar = either.size();
    seen += log.count(either.substr(from, bar - from));
    from = bar + 1;
  }
  EXPECT_EQ(seen, 1) << ::testing::PrintToString(log.lines());
  // /redirect-loop answers with a redirect to itself, so a single fetch reaches it six times: the
  // first request and five followed redirects. Any other path must be asked for once.
  EXPECT_EQ(server.hits(c.feedPath), c.feedPath == "/redirect-loop" ? 6 : 1) << "fetched once";
  EXPECT_TRUE(opened.empty());
}

// A valid game with the id that is picked first. Behind a broken count or game it shows that the
// bad element ends the feed, since skipping it would let this game appear.
const std::string kGood = gameXml("1", "Game 1", "$/1.png", "https://store.example/game1");
// All tags are closed and a good game follows, so the document is well-formed and only the depth
// limit can refuse it.
std::string nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return "<games><count id=\"1\"/>" + open + close + kGood + "</games>";
}
// Each level repeats the one below ten times: lol is 3 characters, lol2 30 and lol3 300. The
// expected line names the document type declaration, so the refusal does not depend on how large
// the expansion gets.
const std::string kLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE games [<!ENTITY lol \"lol\">"
    "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
    "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
    "<games><count id=\"1\"/><game id=\"1\"><promoText>&lol3;</promoText>"
    "<thumbURL>$/1.png</thumbURL><Link>https://store.example/game1</Link></game></games>";

// HtmlPageWithOk is well-formed XML with status 200, so it gets as far as the root check.
// PickedGameWithoutLink has a lower-case link element, which does not count as Link. The two
// thumbnail cases use a good feed and expect the picture's own failure line. The lambda turns each
// name into the test's suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromoHostileInputTest,
    ::testing::Values(
        HostileCase{"NotWellFormed", "/feed", "<games><count id=\"3\"/><game id=\"1\">",
                    "not well-formed"},
        HostileCase{"HtmlErrorPage", "/gone", "", "ICON ERROR: HTTP 404"},
        HostileCase{"HtmlPageWithOk", "/feed",
                    "<html><body><p>Service unavailable</p></body></html>",
                    "the root element is <html>, not <games>"},
        HostileCase{"CountIdOutOfRange", "/feed",
                    "<games><count id=\"40000\"/>" + kGood + "</games>",
                    "count 1: id \"40000\" is not a number in -32768..32767"},
        HostileCase{"GameIdNotANumber", "/feed",
                    "<games><count id=\"3\"/>" +
                        gameXml("abc", "X", "$/1.png", "https://x.example/") + kGood + "</games>",
                    "game 1: id \"abc\" is not a number"},
        HostileCase{
            "GameIdMissing", "/feed",
            "<games><count id=\"3\"/><game><promoText>X</promoText></game>" + kGood + "</games>",
            "game 1 has no id"},
        HostileCase{
            "PickedGameWithoutLink", "/feed",
            "<games><count id=\"3\"/><game id=\"1\"><promoText>X</promoText><thumbURL>$/1.png"
            "</thumbURL><link>https://lower.example/</link></game></games>",
            "ICON ERROR: " + std::string("$/feed") + ": game 1 lacks Link"},
        HostileCase{"HundredMegabyteBody", "/huge", "",
                    "ICON ERROR: too large (over 1048576 bytes)|ICON ERROR: timed out"},
        HostileCase{"EndlessSlowBody", "/endless", "", "ICON ERROR: timed out"},
        HostileCase{"RedirectLoop", "/redirect-loop", "", "ICON ERROR: too many redirects"},
        HostileCase{"RedirectToFile", "/redirect-file", "",
                    "ICON ERROR: redirect to unsupported scheme"},
        HostileCase{"EntityExpansion", "/feed", kLaughs, "has a document type declaration"},
        HostileCase{"VeryDeepNesting", "/feed", nested(100000), "nested deeper than 64 elements"},
        HostileCase{"ThumbnailNotAnImage", "/feed",
                    "<games><count id=\"1\"/>" +
                        gameXml("1", "Game 1", "$/text.png", "https://store.example/game1") +
                        "</games>",
                    "/text.png failed: not an image"},
        HostileCase{"ThumbnailOverFourMegabytes", "/feed",
                    "<games><count id=\"1\"/>" +
                        gameXml("1", "Game 1", "$/big.png", "https://store.example/game1") +
                        "</games>",
                    "/big.png failed: too large (over 4194304 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
