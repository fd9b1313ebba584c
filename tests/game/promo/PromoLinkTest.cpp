// Taps hand the picked game's link to the device service, which opens only web and
// store addresses; a refused link is logged once and the rotation goes on.

#include <gtest/gtest.h>

#include "game/promo/PromoFixture.h"
#include "game/promo/PromoViews.h"

namespace {

using fdtest::gameXml;

// A link for game 1 and whether a tap on it may reach the opener.
struct LinkCase {
  const char* name;
  std::string link;
  bool opens;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class PromoLinkTest : public fdtest::PromoFixture,
                      public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PromoLinkTest, OpensOnlySafeLinksAndMovesOn) {
  const LinkCase& c = GetParam();
  engine::services().device->setStoreScheme("market");
  // With a count of 2 the game after the tap is game 2. The link goes in as raw XML, so &#10; is a
  // real line break by the time the device service gets it.
  serveFeedText("<games><count id=\"2\"/>" + gameXml("1", "Game 1", server.url("/1.png"), c.link) +
                gameXml("2", "Game 2", server.url("/2.png"), "https://store.example/game2") +
                "</games>");
  auto t = fdtest::makeTile<game::PromoIcon>(world());
  settle(t.object);
  // Makes sure that the tap below acts on the link under test.
  ASSERT_EQ(t.caption->text, "Game 1");
  // Drops the lines from loading, so the counts below cover the tap alone.
  log.clear();
  t.view->goPromoGame();
  if (c.opens) {
    EXPECT_EQ(opened, std::vector<std::string>{c.link});
    EXPECT_EQ(log.count("device: refused"), 0);
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.count("device: refused to open '"), 1);
  }
  // The tap also starts the next pick, refused link or not, so the view has to settle again before
  // game 2 can be checked.
  settle(t.object);
  EXPECT_EQ(t.caption->text, "Game 2");
  EXPECT_EQ(alphaOf(t.object), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromoLinkTest,
    ::testing::Values(LinkCase{"Https", "https://store.example/game1", true},
                      LinkCase{"StoreScheme", "market://details?id=com.maker.other", true},
                      LinkCase{"File", "file:///etc/passwd", false},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"Data", "data:text/html,hi", false},
                      LinkCase{"LeadingDash", "--help", false},
                      LinkCase{"ControlCharacter", "https://store.example/a&#10;b", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
