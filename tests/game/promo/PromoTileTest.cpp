// The icon and the banner: rotation over fetches, the self-match skip and its bound,
// the count rules, taps, and the fields scene data names (the interstitial's too). Both
// views run every case; each has its own rotation.

#include <gtest/gtest.h>

#include "engine/data/Registry.h"
#include "game/GameComponents.h"
#include "game/promo/PromoFixture.h"
#include "game/promo/PromoViews.h"

namespace {

using fdtest::gameXml;
using fdtest::kPackage;

// Runs each typed case once for the icon and once for the banner, against a feed served by the
// fixture's test server. A case sets up the feed, and if needed the static pickGame, then start()
// builds the tile and settles it, and the checks read the alpha, caption, picture, log and request
// counts. pickGame holds the number picked last and belongs to the view class, not to one view, so
// the next fetch picks the number after it. The remaining tests cover the sharing of that
// position, destruction during a download, and the registered field lists.
template <class View>
class PromoTileTest : public fdtest::PromoFixture {
 protected:
  // The first fetch happens in here, so the feed and pickGame must be set before the call.
  fdtest::Tile<View> start() {
    auto t = fdtest::makeTile<View>(world());
    settle(t.object);
    return t;
  }
  // The tile shows `caption` with the picture of game n (n + 2 pixels wide).
  void expectShown(const fdtest::Tile<View>& t, const std::string& caption, int n) {
    EXPECT_EQ(alphaOf(t.object), 1.0f);
    EXPECT_EQ(t.caption->text, caption);
    // A failed ASSERT leaves only this helper, which protects the dereference below; the calling
    // test goes on.
    ASSERT_TRUE(t.picture->pixels);
    EXPECT_EQ(t.picture->pixels->width, n + 2);
    EXPECT_TRUE(t.object->template get<engine::CanvasGroup>()->interactable);
  }
};

using Views = ::testing::Types<game::PromoIcon, game::PromoBanner>;
TYPED_TEST_SUITE(PromoTileTest, Views);

TYPED_TEST(PromoTileTest, RotatesOneTwoThreeOneTwoOverTaps) {
  this->serveFeed();
  auto t = this->start();
  // Three games wrap after the third: the fourth round shows game 1 again and the fifth game 2.
  for (int n : {1, 2, 3, 1, 2}) {
    const std::string name = "Game " + std::to_string(n);
    SCOPED_TRACE(name);
    this->expectShown(t, name, n);
    EXPECT_EQ(t.view->link, "https://store.example/game" + std::to_string(n));
    t.view->goPromoGame();
    EXPECT_EQ(this->alphaOf(t.object), 0.0f) << "hidden at once while the next game loads";
    EXPECT_FALSE(t.object->template get<engine::CanvasGroup>()->interactable)
        << "a hidden view takes no taps";
    EXPECT_EQ(this->opened.back(), "https://store.example/game" + std::to_string(n));
    this->settle(t.object);
  }
  // One fetch from start() and one after each of the five taps. The games picked are 1, 2, 3, 1,
  // 2, 3, so the first picture is set twice.
  EXPECT_EQ(this->server.hits("/feed"), 6);
  EXPECT_EQ(this->log.count("starting thumb setting : " + this->server.url("/1.png")), 2);
}

TYPED_TEST(PromoTileTest, AShorterFeedStartsTheRotationAgainAtOne) {
  // The position lies past the end of a feed of two games, so the next pick wraps to 1.
  TypeParam::pickGame = 3;
  this->serveFeed(2);
  auto t = this->start();
  this->expectShown(t, "Game 1", 1);
  EXPECT_EQ(t.view->countAds, 2);
  EXPECT_EQ(TypeParam::pickGame, 1);
}

TYPED_TEST(PromoTileTest, SkipsThisGameAndShowsTheNextOne) {
  // The next pick is 2, whose link carries this game's own package; the view must go on to 3.
  TypeParam::pickGame = 1;
  this->serveFeedText(
      "<games><count id=\"3\"/>" +
      gameXml("2", "Us", this->server.url("/2.png"), "market://details?id=" + kPackage) +
      gameXml("3", "Game 3", this->server.url("/3.png"), "https://store.example/game3") +
      "</games>");
  auto t = this->start();
  this->expectShown(t, "Game 3", 3);
  EXPECT_EQ(this->log.count(std::string(TypeParam::kTexts.selfMatch)), 1);
  EXPECT_EQ(this->server.hits("/feed"), 2) << "one fetch more for the skipped game";
  // The link is checked before the thumbnail is requested, so a skipped game costs no picture
  // download.
  EXPECT_EQ(this->server.hits("/2.png"), 0);
}

TYPED_TEST(PromoTileTest, StopsAfterOneFullRotationOfItself) {
  std::string xml = "<games><count id=\"3\"/>";
  // All three links contain the package, so no pick can be shown. The count of 3 bounds the
  // search: three fetches, three self-match lines, then one line that ends it.
  for (const char* id : {"1", "2", "3"})
    xml += gameXml(id, "Us", this->server.url("/1.png"), "https://store.example/" + kPackage);
  this->serveFeedText(xml + "</games>");
  auto t = this->start();
  EXPECT_EQ(this->alphaOf(t.object), 0.0f);
  EXPECT_EQ(this->server.hits("/feed"), 3);
  EXPECT_EQ(this->log.count(std::string(TypeParam::kTexts.selfMatch)), 3);
  EXPECT_EQ(this->log.count("every game in rotation is this game"), 1);
  EXPECT_EQ(this->server.hits("/1.png"), 0);
}

TYPED_TEST(PromoTileTest, TheLastCountWins) {
  // With the last count, 2, the pick after 2 wraps to 1. Had the first count, 5, been used, the
  // pick would be 3, and the feed holds that game so that the mistake would show.
  TypeParam::pickGame = 2;
  this->serveFeedText(
      "<games><count id=\"5\"/><count id=\"2\"/>" +
      gameXml("1", "Game 1", this->server.url("/1.png"), "https://store.example/game1") +
      gameXml("3", "Game 3", this->server.url("/3.png"), "https://store.example/game3") +
      "</games>");
  auto t = this->start();
  EXPECT_EQ(t.view->countAds, 2);
  this->expectShown(t, "Game 1", 1);
}

TYPED_TEST(PromoTileTest, IdsCompareAsNumbers) {
  // The next pick is 2 and must match the id "02"; a comparison as text would find no game.
  TypeParam::pickGame = 1;
  this->serveFeedText(
      "<games><count id=\"03\"/>" +
      gameXml("02", "Game 2", this->server.url("/2.png"), "https://store.example/game2") +
      "</games>");
  auto t = this->start();
  this->expectShown(t, "Game 2", 2);
}

TYPED_TEST(PromoTileTest, NoGameWithThePickedIdShowsNothing) {
  this->serveFeedText(
      "<games><count id=\"3\"/>" +
      gameXml("2", "Game 2", this->server.url("/2.png"), "https://store.example/game2") +
      "</games>");
  auto t = this->start();
  EXPECT_EQ(this->alphaOf(t.object), 0.0f);
  // The pick was 1 and the feed holds only game 2. There is no second fetch to look further,
  // unlike after a self-match.
  EXPECT_EQ(TypeParam::pickGame, 1) << "the position is used up all the same";
  EXPECT_EQ(this->server.hits("/feed"), 1);
}

class PromoRotationTest : public fdtest::PromoFixture {};

TEST_F(PromoRotationTest, EachClassKeepsOneRotationForAllItsViews) {
  serveFeed();
  auto first = fdtest::makeTile<game::PromoIcon>(world());
  // The first icon settles before the second is made, so it is certain which of them takes game 1.
  settle(first.object);
  auto second = fdtest::makeTile<game::PromoIcon>(world());
  auto banner = fdtest::makeTile<game::PromoBanner>(world());
  settle(second.object);
  settle(banner.object);
  EXPECT_EQ(first.caption->text, "Game 1");
  EXPECT_EQ(second.caption->text, "Game 2") << "the second icon continues the icons' rotation";
  EXPECT_EQ(banner.caption->text, "Game 1") << "banners rotate on their own";
}

TEST_F(PromoRotationTest, AViewDestroyedWhileItsThumbnailLoadsDoesNothingMore) {
  serveFeedText("<games><count id=\"1\"/>" +
                gameXml("1", "Slow", server.url("/held.png"), "https://store.example/slow") +
                "</games>");
  server.set("/held.png", fdtest::pngOf(9, 2, 1, 2, 3), "image/png");
  auto t = fdtest::makeTile<game::PromoIcon>(world());
  // Waits until the request has reached the server, so that the view is destroyed in the middle of
  // its download and not before it.
  runUntil([&] { return server.hits("/held.png") == 1; });
  world().destroy(t.object->parent());
  world().frame(1.0f / 60);
  // Drops the lines logged up to the destruction, so the final check sees only what comes after
  // it.
  log.clear();
  server.release();
  // The download still ends on the worker and is handed over; nothing waits for it.
  for (int i = 0; i < 30; ++i) {
    // Thirty rounds with a 2 ms sleep give the worker at least 60 ms of real time to finish.
    world().frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

// Scene data names the views' fields: the feed fields are shared, yet each class keeps
// its own list, in the order scene files and `familyday dump` show them.
TEST(PromoViewFields, EachClassKeepsItsFieldsInOrderAndTheyReachTheView) {
  engine::Registry reg;
  game::registerGameComponents(reg);
  struct Row {
    const char* type;
    std::vector<std::string> fields;
  };
  const Row rows[] = {
      {"PromoIcon",
       {"promoText", "thumbURL", "link", "gameName", "crossPromoXMLUrlIOS", "crossPromoXMLUrlWeb",
        "crossPromoXMLUrlAndroid", "promoImage", "countAds"}},
      {"PromoBanner",
       {"promoText", "thumbURL", "link", "bannerText", "crossPromoXMLUrlIOS", "crossPromoXMLUrlWeb",
        "crossPromoXMLUrlAndroid", "promoImage", "countAds"}},
      {"CrossPromo",
       {"promoText", "thumbURL", "link", "crossPromoXMLUrlIOS", "crossPromoXMLUrlWeb",
        "crossPromoXMLUrlAndroid", "thisCanv", "txtTitle", "imgPromo512", "network", "countAds"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    const engine::TypeInfo* info = reg.find(row.type);
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const engine::FieldInfo& f : info->fields) names.push_back(f.name);
    // Comparing the vectors catches a missing, extra or reordered field alike.
    EXPECT_EQ(names, row.fields);
    EXPECT_NE(info->op("goPromoGame"), nullptr);
    std::unique_ptr<engine::Component> c = info->make();
    // The values are written through the shared base and read back through each class's own field
    // table, which shows that the table entries reach the same members. The reference cast throws
    // if the component is not a PromoView.
    auto& view = dynamic_cast<game::PromoView&>(*c);
    view.link = "market://details?id=x";
    view.crossPromoXMLUrlWeb = "https://feed.example/web.xml";
    view.countAds = 7;
    EXPECT_EQ(info->field("link")->show(*c), "\"market://details?id=x\"");
    EXPECT_EQ(info->field("crossPromoXMLUrlWeb")->show(*c), "\"https://feed.example/web.xml\"");
    EXPECT_EQ(info->field("countAds")->show(*c), "7");
  }
}

}  // namespace
