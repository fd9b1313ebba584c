// The interstitial: hidden until asked, shown only with a finished thumbnail, the same
// game until a tap or a close, and its canvas raised above every other.

#include <gtest/gtest.h>

#include <limits>

#include "game/promo/PromoFixture.h"
#include "game/promo/PromoViews.h"

namespace {

using fdtest::gameXml;

// Runs the interstitial against a local test server that supplies the feed and the thumbnails. A
// view starts hidden, reads the feed, picks a game and fetches its thumbnail; a show call then
// succeeds only if that picture is ready. Closing or tapping hides it and moves on to the next
// game. The tests tell these stages apart by the log, the server's hit counts, the caption and the
// width of the picture.
class CrossPromoTest : public fdtest::PromoFixture {
 protected:
  // Returns only after the view has settled. Tests that need to look at it during the fetch call
  // makeInterstitial themselves.
  fdtest::Interstitial start() {
    auto v = fdtest::makeInterstitial(world());
    settle(v.object);
    return v;
  }
  // The served thumbnail of game n is n + 2 pixels wide, so game 1 gives 3 and game 2 gives 4, and
  // the width proves which picture is on display. The assertion before it keeps a missing picture
  // from being dereferenced.
  void expectShown(const fdtest::Interstitial& v, const std::string& title, int n) {
    EXPECT_TRUE(v.canvas->enabled());
    EXPECT_EQ(alphaOf(v.object), 1.0f);
    EXPECT_EQ(v.title->text, title);
    ASSERT_TRUE(v.picture->pixels);
    EXPECT_EQ(v.picture->pixels->width, n + 2);
  }
  void expectHidden(const fdtest::Interstitial& v) {
    EXPECT_FALSE(v.canvas->enabled());
    EXPECT_EQ(alphaOf(v.object), 0.0f);
  }
};

TEST_F(CrossPromoTest, StaysHiddenUntilShownAndFindsItsElementsByName) {
  serveFeed();
  auto v = start();
  expectHidden(v);
  EXPECT_TRUE(v.view->network);
  EXPECT_EQ(v.view->txtTitle.get(), v.title);
  EXPECT_EQ(v.view->imgPromo512.get(), v.picture);
  EXPECT_EQ(v.title->text, "Game 1") << "the caption is set as the thumbnail starts";
  // The finished thumbnail is not on the picture yet; showing the view puts it there.
  EXPECT_FALSE(v.picture->pixels);
  v.view->showMorvaAds();
  expectShown(v, "Game 1", 1);
}

TEST_F(CrossPromoTest, ShowBeforeAnyFeedWasParsedDoesNothingSilently) {
  serveFeed();
  auto v = fdtest::makeInterstitial(world());
  world().frame(1.0f / 60);  // it starts: hidden, fetching
  // Drops whatever starting up has logged, so that the next check covers the show call alone.
  log.clear();
  v.view->showMorvaAds();
  EXPECT_TRUE(log.lines().empty());
  expectHidden(v);
}

TEST_F(CrossPromoTest, ShowBeforeTheThumbnailArrivedSaysNoAds) {
  serveFeedText("<games><count id=\"1\"/>" +
                gameXml("1", "Slow", server.url("/held.png"), "https://store.example/slow") +
                "</games>");
  server.set("/held.png", fdtest::pngOf(9, 2, 1, 2, 3), "image/png");
  auto v = fdtest::makeInterstitial(world());
  // Waits for the parsed feed only. The server holds back /held.png until release, so the view has
  // a game but no picture, and unlike the case without a feed this one is logged.
  runUntil([&] { return v.view->network; });
  v.view->showMorvaAds();
  EXPECT_EQ(log.count("no ads available"), 1);
  expectHidden(v);
  server.release();
  settle(v.object);
  v.view->showMorvaAds();
  EXPECT_EQ(alphaOf(v.object), 1.0f);
  EXPECT_EQ(v.picture->pixels->width, 9);
}

TEST_F(CrossPromoTest, ShowsTheSameGameUntilClosedAndTheCloseMovesOn) {
  serveFeed();
  auto v = start();
  v.view->showMorvaAds();
  v.view->showMorvaAds();
  expectShown(v, "Game 1", 1);
  // Showing twice must not read the feed again; only a close, a tap or a request moves on.
  EXPECT_EQ(server.hits("/feed"), 1);

  v.view->closePromoGame();
  expectHidden(v);
  // Until the next feed is read, the last game is still held and can be shown again.
  v.view->showMorvaAds();
  expectShown(v, "Game 1", 1);
  v.view->closePromoGame();

  settle(v.object);
  v.view->showMorvaAds();
  expectShown(v, "Game 2", 2);
  EXPECT_TRUE(opened.empty()) << "a close opens nothing";
}

TEST_F(CrossPromoTest, OnceTheNextGameIsPickedItWaitsForItsThumbnail) {
  serveFeedText("<games><count id=\"2\"/>" +
                gameXml("1", "Game 1", server.url("/1.png"), "https://store.example/game1") +
                gameXml("2", "Game 2", server.url("/held.png"), "https://store.example/game2") +
                "</games>");
  server.set("/held.png", fdtest::pngOf(9, 2, 1, 2, 3), "image/png");
  auto v = start();
  v.view->showMorvaAds();
  v.view->closePromoGame();
  // The caption changes when the next game is picked, and from then on the previous picture can no
  // longer be shown, although the new one is still held back.
  runUntil([&] { return v.title->text == "Game 2"; });
  v.view->showMorvaAds();
  EXPECT_EQ(log.count("no ads available"), 1);
  expectHidden(v);
  server.release();
  settle(v.object);
  v.view->showMorvaAds();
  EXPECT_EQ(alphaOf(v.object), 1.0f);
  EXPECT_EQ(v.picture->pixels->width, 9);
}

TEST_F(CrossPromoTest, ATapOpensTheLinkAndFetchesTheNextGame) {
  serveFeed();
  auto v = start();
  v.view->showMorvaAds();
  v.view->goPromoGame();
  // Comparing the whole list proves both the address and that it was opened just once.
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/game1"});
  expectHidden(v);
  settle(v.object);
  v.view->showMorvaAds();
  expectShown(v, "Game 2", 2);
}

TEST_F(CrossPromoTest, RequestFetchesTheNextGameHidden) {
  serveFeed();
  auto v = start();
  v.view->requestMorvaAds();
  settle(v.object);
  expectHidden(v);
  EXPECT_EQ(v.title->text, "Game 2");
  // Read through the class, so the position in the feed is shared and not kept per view; after the
  // second fetch it stands at 2.
  EXPECT_EQ(game::CrossPromo::pickGame, 2);
}

TEST_F(CrossPromoTest, ItsCanvasIsRaisedAboveEveryOther) {
  serveFeed();
  auto* other = world().create("Menu")->addComponent<engine::Canvas>();
  other->sortingOrder = 10;
  auto v = start();
  // Ten is the highest order among the others, so 11 is the least that lies above it. A larger
  // step would pass as well.
  EXPECT_GE(v.canvas->sortingOrder, 11);
  EXPECT_EQ(v.view->thisCanv.get(), v.canvas);
  expectHidden(v);
}

// A canvas already at the top of the integer range: ours goes level with it, no further.
TEST_F(CrossPromoTest, ACanvasAtTheTopOfTheRangeHoldsItsCanvasThere) {
  serveFeed();
  auto* other = world().create("Menu")->addComponent<engine::Canvas>();
  // Adding one to this value would overflow a signed int, which is undefined in C++.
  other->sortingOrder = std::numeric_limits<int>::max();
  auto v = start();
  EXPECT_EQ(v.canvas->sortingOrder, std::numeric_limits<int>::max());
}

TEST_F(CrossPromoTest, SkipsThisGameAndHoldsTheNextOne) {
  serveFeedText(
      "<games><count id=\"2\"/>" +
      gameXml("1", "Us", server.url("/1.png"), "https://store.example/" + fdtest::kPackage) +
      gameXml("2", "Game 2", server.url("/2.png"), "https://store.example/game2") + "</games>");
  auto v = start();
  EXPECT_EQ(log.count("name matched intersitial"), 1);
  EXPECT_EQ(log.count("starting thumb setting"), 0)
      << "the interstitial does not log its thumbnail";
  // The link of game 1 ends in this game's own package name, so it is passed over, and reaching
  // game 2 costs a second read of the feed.
  EXPECT_EQ(server.hits("/feed"), 2);
  v.view->showMorvaAds();
  expectShown(v, "Game 2", 2);
}

TEST_F(CrossPromoTest, AThumbnailThatIsNoImageIsNeverShown) {
  serveFeedText("<games><count id=\"1\"/>" +
                gameXml("1", "Broken", server.url("/text.png"), "https://store.example/b") +
                "</games>");
  // The content type claims an image but the bytes are none, so the picture has to be judged by
  // decoding it. The single hit checked at the end shows that it is not fetched again.
  server.set("/text.png", "GIF89a not really", "image/png");
  auto v = start();
  v.view->showMorvaAds();
  EXPECT_EQ(log.count("no ads available"), 1);
  expectHidden(v);
  EXPECT_EQ(server.hits("/text.png"), 1);
}

TEST_F(CrossPromoTest, AFeedErrorLogsItsPrefixAndLeavesItHidden) {
  auto v = start();  // nothing is served at /feed: a 404 page
  // The order matters: the web layer reports the failed request first, then the interstitial adds
  // its own line. With no parsed feed, a later show call must leave the log at these two lines.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"web: GET " + server.url("/feed") + " failed: HTTP 404",
                                      "Morva Interstitial ERROR: HTTP 404"}));
  EXPECT_FALSE(v.view->network);
  v.view->showMorvaAds();
  EXPECT_EQ(log.lines().size(), 2u) << "show stays silent without a parsed feed";
  expectHidden(v);
}

}  // namespace
