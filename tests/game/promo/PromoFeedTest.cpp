// The feed reader on its own: ids, the count and the pick, over parsed documents.

#include <gtest/gtest.h>

#include "engine/backends/pugixml/PugiXmlService.h"
#include "engine/core/Log.h"
#include "game/promo/PromoFeed.h"

namespace {

using game::PromoFeed;

// One text and the value expected from it; std::nullopt means the reader must refuse the text.
struct IdCase {
  std::string text;
  std::optional<std::int16_t> value;
};

// Found by GoogleTest through the namespace of IdCase, so it has to stay beside it. The quotes
// make the empty and the space-padded cases visible in a failure message.
void PrintTo(const IdCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PromoIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(PromoIdTest, ReadsDecimalSixteenBitIntegersOnly) {
  EXPECT_EQ(PromoFeed::toInt16(GetParam().text), GetParam().value);
}

// The pairs sit on both sides of the rule's edges: 32767 is read and 32768 is not; one plus sign
// is accepted but "+-1" and a lone "+" are not; space around the digits is dropped, as in " 3\n",
// while "1 2" is refused.
INSTANTIATE_TEST_SUITE_P(Cases, PromoIdTest,
                         ::testing::Values(IdCase{"1", 1}, IdCase{"02", 2}, IdCase{" 3\n", 3},
                                           IdCase{"+5", 5}, IdCase{"-32768", -32768},
                                           IdCase{"32767", 32767}, IdCase{"32768", std::nullopt},
                                           IdCase{"40000", std::nullopt},
                                           IdCase{"abc", std::nullopt}, IdCase{"", std::nullopt},
                                           IdCase{"1.5", std::nullopt},
                                           IdCase{"0x10", std::nullopt},
                                           IdCase{"+-1", std::nullopt}, IdCase{"--1", std::nullopt},
                                           IdCase{"1 2", std::nullopt}, IdCase{"+", std::nullopt}));

class PromoFeedTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStdout(false); }
  void TearDown() override { engine::setLogToStdout(true); }
  // Hands back the raw result, for tests that expect a refusal. The name and the prefix given here
  // come back at the front of the error text, as "TEST ERROR: feed.xml: ...".
  engine::Result<std::shared_ptr<const engine::XmlDocument>> parse(const std::string& text) {
    return PromoFeed::parse(*xml_, text, "feed.xml", "TEST ERROR: ");
  }
  /// The document of a feed that must parse.
  std::shared_ptr<const engine::XmlDocument> parsed(const std::string& text) {
    auto doc = parse(text);
    EXPECT_TRUE(doc) << doc.error().message;
    // EXPECT_TRUE does not stop the test, so a failed parse still has to give callers a document
    // they can dereference: an empty one.
    return doc ? *doc : xml_->parse("<games/>", "empty").value();
  }
  /// The pick over a feed that must parse, from a pick that must succeed.
  PromoFeed::Pick pick(const std::string& text, double& pickGame, std::int32_t countAds = 3) {
    // The temporary document lives to the end of this full expression, so the selected nodes are
    // still valid while pick reads them. pickGame is a reference: each call moves the caller's
    // rotation on.
    auto p = PromoFeed::pick(parsed(text)->select("games/game"), pickGame, countAds,
                             "com.familyday.game");
    EXPECT_TRUE(p) << p.error().message;
    return p.value_or(PromoFeed::Pick{});
  }
  std::unique_ptr<engine::XmlService> xml_ = engine::makePugiXmlService();
  engine::LogCapture log_;
};

TEST_F(PromoFeedTest, PicksRunOneToCountThenStartAgain) {
  const std::string feed =
      "<games><game id='1'><promoText>a</promoText><thumbURL>t</thumbURL><Link>l1</Link></game>"
      "<game id='3'><promoText>c</promoText><thumbURL>t</thumbURL><Link>l3</Link></game></games>";
  // Ids 1 and 3 exist and the count is 3, so from 0 the four picks are 1 (Game), 2 (NoMatch, which
  // still uses up a turn), 3 (Game) and 1 again (Game), which leaves pickGame at 1.
  double pickGame = 0;
  std::vector<PromoFeed::Pick::Kind> kinds;
  for (int i = 0; i < 4; ++i) kinds.push_back(pick(feed, pickGame).kind);
  using K = PromoFeed::Pick::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Game, K::NoMatch, K::Game, K::Game}));
  EXPECT_EQ(pickGame, 1);
}

TEST_F(PromoFeedTest, ReadsOnlyUpToThePickedGame) {
  double pickGame = 0;
  // The second game's id is no number and would be an error if it were read; the first pick is
  // game 1, so reading ends before it.
  auto p = pick(
      "<games><game id='1'><promoText>a</promoText><thumbURL>t</thumbURL><Link>l</Link></game>"
      "<game id='zz'/></games>",
      pickGame);
  EXPECT_EQ(p.kind, PromoFeed::Pick::Kind::Game);
  EXPECT_EQ(p.game.promoText, "a");
}

TEST_F(PromoFeedTest, AnEmptyPackageIdMatchesNothing) {
  auto doc = parsed(
      "<games><game "
      "id='1'><promoText>a</promoText><thumbURL>t</thumbURL><Link>l</Link></game></games>");
  double pickGame = 0;
  // Called directly because the pick helper passes a fixed package id.
  auto p = PromoFeed::pick(doc->select("games/game"), pickGame, 3, "");
  ASSERT_TRUE(p) << p.error().message;
  EXPECT_EQ(p->kind, PromoFeed::Pick::Kind::Game);
}

TEST_F(PromoFeedTest, ABrokenCountLeavesTheOldValue) {
  // The first count is good and the second has no id. The result is an error, not 2, so the caller
  // gets no half-read value; the message numbers the counts from 1.
  auto doc = parsed("<games><count id='2'/><count/></games>");
  auto count = PromoFeed::readCount(doc->select("games/count"), 3);
  ASSERT_FALSE(count);
  EXPECT_EQ(count.error().message, "count 2 has no id");
}

TEST_F(PromoFeedTest, NoCountKeepsTheValue) {
  auto doc = parsed("<games/>");
  auto count = PromoFeed::readCount(doc->select("games/count"), 7);
  ASSERT_TRUE(count) << count.error().message;
  EXPECT_EQ(*count, 7);
}

TEST_F(PromoFeedTest, ElementNamesCompareWithCase) {
  double pickGame = 0;
  auto doc = parsed(
      "<games><game "
      "id='1'><PromoText>a</PromoText><thumbURL>t</thumbURL><Link>l</Link></game></games>");
  // The child is spelled PromoText, so the required promoText counts as absent and the pick fails.
  auto p = PromoFeed::pick(doc->select("games/game"), pickGame, 3, "com.familyday.game");
  ASSERT_FALSE(p);
  EXPECT_EQ(p.error().message, "game 1 lacks promoText");
  // The root name is checked while parsing, so this goes through parse and not parsed, which would
  // record a failure.
  auto upper = parse("<Games><count id='1'/></Games>");
  ASSERT_FALSE(upper);
  EXPECT_EQ(upper.error().message,
            "TEST ERROR: feed.xml: the root element is <Games>, not <games>");
}

TEST_F(PromoFeedTest, TheSelfMatchBoundIsOneRotationAtMost) {
  // The results follow the smaller of the count and the number of games, but at least 1: 32767 and
  // 2 give 2, while 0 and 5 give 1.
  EXPECT_EQ(PromoFeed::selfMatchBound(3, 3), 3);
  EXPECT_EQ(PromoFeed::selfMatchBound(32767, 2), 2) << "never more fetches than the feed has games";
  EXPECT_EQ(PromoFeed::selfMatchBound(0, 5), 1);
  EXPECT_EQ(PromoFeed::selfMatchBound(-4, 0), 1);
}

}  // namespace
