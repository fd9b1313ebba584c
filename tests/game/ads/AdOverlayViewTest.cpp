// The local ad network's cards and banners as the front end draws them over the UI test
// canvas: the interstitial card and its close button, the rewarded countdown, the banner
// strips at their positions, and presses that a card keeps from the game.

#include <algorithm>
#include <atomic>
#include <memory>
#include <variant>

#include "engine/backends/localads/LocalAdNetwork.h"
#include "game/ads/AdOverlayView.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

constexpr const char* kUnit = "ca-app-pub-1111111111111111/1000000002";

LocalAdConfig instantConfig() {
  LocalAdConfig c;
  c.loadLatencyMs = 0;
  c.initLatencyMs = 0;
  c.fillRate = 1.0;
  c.rewardSeconds = 5;
  return c;
}

class AdOverlayTest : public FrontEndTest {
 protected:
  AdOverlayTest() {
    network = std::make_unique<LocalAdNetwork>(instantConfig());
    world->addSystem(network.get());
    network->followFrames();
    services().ads = network.get();
    screen = std::make_unique<game::AdOverlayView>(*world, *network);
  }
  ~AdOverlayTest() override {
    screen.reset();
    world->removeSystem(network.get());
    network.reset();
  }
  void SetUp() override {
    load("UiTest");
    frames(2);
    audio.clearCalls();
  }

  /// An interstitial, loaded, with counters of its events.
  std::shared_ptr<InterstitialAd> loadedInterstitial() {
    auto ad = network->createInterstitialAd(kUnit);
    ad->onAdClosed.subscribe([this] { ++closed; });
    ad->loadAd(AdRequest::Builder().build());
    frames(1);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }

  const std::vector<UiItem>& drawn() const { return renderSystem->lastFrame().ui; }
  /// The index of the first text drawn with exactly `text`, or -1.
  int textIndex(const std::string& text) const {
    for (std::size_t i = 0; i < drawn().size(); ++i)
      if (auto* t = std::get_if<UiText>(&drawn()[i]); t && t->text == text)
        return static_cast<int>(i);
    return -1;
  }
  /// The index of the last rect drawn at `position` with `size`, or -1.
  int rectIndex(glm::vec2 position, glm::vec2 size) const {
    int found = -1;
    for (std::size_t i = 0; i < drawn().size(); ++i)
      if (auto* r = std::get_if<UiRect>(&drawn()[i]);
          r && glm::distance(r->position, position) < 0.5f && glm::distance(r->size, size) < 0.5f)
        found = static_cast<int>(i);
    return found;
  }
  int gameClicks() const {
    const std::vector<std::string> p = played();
    return static_cast<int>(std::count(p.begin(), p.end(), "click"));
  }

  std::unique_ptr<LocalAdNetwork> network;
  std::unique_ptr<game::AdOverlayView> screen;
  std::atomic<int> closed{0};
  std::atomic<int> earned{0};
};

TEST_F(AdOverlayTest, AnInterstitialDrawsACardOverTheGameUntilItIsClosed) {
  auto ad = loadedInterstitial();
  const int playButton = rectIndex({200.0f, 260.0f}, {420.0f, 140.0f});
  ASSERT_GE(playButton, 0) << "the UI test canvas's play button is drawn";
  EXPECT_EQ(textIndex("Advertisement"), -1);

  ad->show();
  frames(1);
  ASSERT_EQ(network->currentOverlay().kind, AdOverlay::Kind::Interstitial);
  // The dimmed backdrop covers the whole picture, over the game's UI, and the card sits on it.
  const int backdrop = rectIndex({0.0f, 0.0f}, {1920.0f, 1080.0f});
  ASSERT_GE(backdrop, 0);
  EXPECT_GT(backdrop, rectIndex({200.0f, 260.0f}, {420.0f, 140.0f}));
  const auto& dim = std::get<UiRect>(drawn()[static_cast<std::size_t>(backdrop)]);
  EXPECT_LT(dim.colour.w, 1.0f);
  EXPECT_GT(dim.colour.w, 0.0f);
  const glm::vec2 cardPos = (glm::vec2(1920.0f, 1080.0f) - glm::vec2(1100.0f, 620.0f)) * 0.5f;
  const int card = rectIndex(cardPos, {1100.0f, 620.0f});
  ASSERT_GT(card, backdrop);
  EXPECT_GT(std::get<UiRect>(drawn()[static_cast<std::size_t>(card)]).cornerRadius, 0.0f);
  EXPECT_GT(textIndex("Advertisement"), card);
  EXPECT_GT(textIndex("Interstitial ad"), card);
  EXPECT_GT(textIndex("Close X"), card);
  EXPECT_EQ(textIndex("Reward in 5 s"), -1);
  // The close button lies on the card.
  auto close = ui->rectOf(*at("/AdOverlay/Close"));
  ASSERT_TRUE(close);
  EXPECT_GE(close->x, cardPos.x);
  EXPECT_GE(close->y, cardPos.y);
  EXPECT_LE(close->x + close->z, cardPos.x + 1100.0f);

  network->closeOverlay();
  frames(1);
  EXPECT_EQ(closed.load(), 1);
  EXPECT_EQ(textIndex("Advertisement"), -1);
  EXPECT_EQ(rectIndex({0.0f, 0.0f}, {1920.0f, 1080.0f}), -1);
  EXPECT_FALSE(at("/AdOverlay")->activeSelf());
}

TEST_F(AdOverlayTest, APressOnCloseClosesTheCardAndPressesOnTheGameBelowDoNothing) {
  auto ad = loadedInterstitial();
  const glm::vec2 play = centre("/Main/PlayButton");
  ad->show();
  frames(1);

  // The play button lies under the backdrop, away from the card.
  mouseClick(play);
  EXPECT_EQ(gameClicks(), 0);
  EXPECT_EQ(network->currentOverlay().kind, AdOverlay::Kind::Interstitial);
  EXPECT_EQ(closed.load(), 0);
  // A press on the card itself, off the close button, does nothing either.
  mouseClick({960.0f, 700.0f});
  EXPECT_EQ(network->currentOverlay().kind, AdOverlay::Kind::Interstitial);
  // In a scene with a player, a held press on the left half would show the on-screen
  // joystick; under the card it does not.
  world->create("Player")->setTag("Player");
  for (glm::vec2 onLeft :
       {glm::vec2(300.0f, 900.0f), glm::vec2(500.0f, 500.0f)}) {  // backdrop, card
    input.beginFrame();
    input.setMousePixels(onLeft);
    input.setMouseButton(0, true);
    world->frame(kFrame);
    frames(2);
    EXPECT_FALSE(ui->joystick().active()) << onLeft.x << ", " << onLeft.y;
    input.setMouseButton(0, false);
    frames(1);
  }

  mouseClick(centre("/AdOverlay/Close"));
  EXPECT_EQ(network->currentOverlay().kind, AdOverlay::Kind::None);
  EXPECT_EQ(closed.load(), 1);
  EXPECT_EQ(gameClicks(), 0) << "the press on close stays with the card";
  EXPECT_EQ(textIndex("Advertisement"), -1);

  // With the card gone the game takes presses again.
  mouseClick(play);
  EXPECT_EQ(gameClicks(), 1);
  EXPECT_EQ(closed.load(), 1);
}

TEST_F(AdOverlayTest, TheRewardedCardCountsDownAndTheRewardArrivesOnceAtZero) {
  auto ad = network->createRewardedAd(kUnit);
  ad->onUserEarnedReward.subscribe([this](const Reward&) { ++earned; });
  ad->onAdClosed.subscribe([this] { ++closed; });
  ad->loadAd(AdRequest::Builder().build());
  frames(1);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  frames(1);
  EXPECT_GE(textIndex("Rewarded video ad"), 0);
  EXPECT_GE(textIndex("Reward in 5 s"), 0);
  EXPECT_EQ(textIndex("This is a test ad."), -1);

  frames(140);  // about 2.35 s of real time
  EXPECT_GE(textIndex("Reward in 3 s"), 0);
  EXPECT_EQ(textIndex("Reward in 5 s"), -1);
  // The progress bar (the last cut rect drawn, over the test canvas's own) has filled about half way.
  const auto fill = std::find_if(drawn().rbegin(), drawn().rend(), [](const UiItem& i) {
    auto* r = std::get_if<UiRect>(&i);
    return r && r->fill == FillMethod::Horizontal;
  });
  ASSERT_NE(fill, drawn().rend());
  EXPECT_NEAR(std::get<UiRect>(*fill).fillAmount, 0.47f, 0.03f);
  EXPECT_EQ(earned.load(), 0);

  frames(180);  // past 5 s
  EXPECT_EQ(earned.load(), 1);
  EXPECT_GE(textIndex("Reward earned"), 0);
  EXPECT_EQ(network->currentOverlay().kind, AdOverlay::Kind::Rewarded)
      << "the card stays until closed";
  frames(120);
  EXPECT_EQ(earned.load(), 1);

  mouseClick(centre("/AdOverlay/Close"));
  EXPECT_EQ(closed.load(), 1);
  EXPECT_EQ(earned.load(), 1);
  EXPECT_EQ(textIndex("Reward earned"), -1);
}

TEST_F(AdOverlayTest, ARewardedCardClosedEarlyEarnsNothing) {
  auto ad = network->createRewardedAd(kUnit);
  ad->onUserEarnedReward.subscribe([this](const Reward&) { ++earned; });
  ad->onAdClosed.subscribe([this] { ++closed; });
  ad->loadAd(AdRequest::Builder().build());
  frames(1);
  ad->show();
  frames(60);
  mouseClick(centre("/AdOverlay/Close"));
  frames(360);
  EXPECT_EQ(closed.load(), 1);
  EXPECT_EQ(earned.load(), 0);
  EXPECT_EQ(textIndex("Rewarded video ad"), -1);
}

TEST_F(AdOverlayTest, BannersDrawAsStripsAtTheirPositions) {
  auto top = network->createBannerView(kUnit, AdSize::Banner(), AdPosition::Top);
  auto corner = network->createBannerView(kUnit, AdSize::MediumRectangle(), AdPosition::TopRight);
  auto bottom = network->createBannerView(kUnit, AdSize::SmartBanner(), AdPosition::BottomLeft);
  for (auto* b : {top.get(), corner.get(), bottom.get()}) b->loadAd(AdRequest::Builder().build());
  frames(2);
  ASSERT_EQ(network->banners().size(), 3u);
  const float k = game::AdOverlayView::kPixelsPerDp;
  const glm::vec2 topSize(320 * k, 50 * k), cornerSize(300 * k, 250 * k);
  EXPECT_GE(rectIndex({(1920.0f - topSize.x) * 0.5f, 0.0f}, topSize), 0);
  EXPECT_GE(rectIndex({1920.0f - cornerSize.x, 0.0f}, cornerSize), 0);
  EXPECT_GE(rectIndex({0.0f, 1080.0f - 50 * k}, {1920.0f, 50 * k}), 0);
  EXPECT_GE(textIndex("Ad - 320 x 50 banner"), 0);
  EXPECT_EQ(textIndex("Advertisement"), -1) << "banners alone show no card";
  // Banners leave the game's buttons reachable.
  EXPECT_NE(ui->targetAt(centre("/Main/PlayButton")), nullptr);

  // A moved banner follows; a hidden one is gone; the others stay where they were.
  top->setPosition(AdPosition::BottomLeft);
  corner->hide();
  frames(1);
  EXPECT_GE(rectIndex({0.0f, 1080.0f - topSize.y}, topSize), 0);
  EXPECT_EQ(rectIndex({(1920.0f - topSize.x) * 0.5f, 0.0f}, topSize), -1);
  EXPECT_EQ(rectIndex({1920.0f - cornerSize.x, 0.0f}, cornerSize), -1);
  EXPECT_GE(rectIndex({0.0f, 1080.0f - 50 * k}, {1920.0f, 50 * k}), 0);

  top->destroy();
  bottom->destroy();
  frames(1);
  EXPECT_EQ(textIndex("Ad - 320 x 50 banner"), -1);
  EXPECT_FALSE(at("/AdOverlay")->activeSelf());
}

TEST_F(AdOverlayTest, TheOverlaySurvivesASceneLoad) {
  auto ad = loadedInterstitial();
  ad->show();
  frames(1);
  load("Splash");
  frames(1);
  EXPECT_GE(textIndex("Advertisement"), 0);
  mouseClick(centre("/AdOverlay/Close"));
  EXPECT_EQ(closed.load(), 1);
}

}  // namespace
}  // namespace engine::test
