// The game as a run puts it together (GameApp and a headless FrontEnd): the front end
// draws the desktop ad network's card, and an input script's `click /AdOverlay/Close`
// closes it through the UI hit test, while a script click on the game's UI under the
// card runs nothing.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>

#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "app/Tools.h"
#include "engine/backends/localads/LocalAdNetwork.h"
#include "engine/backends/null/RecordingAudio.h"
#include "engine/services/Services.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int clicksPlayed(const engine::RecordingAudio& audio) {
  return static_cast<int>(
      std::count_if(audio.calls().begin(), audio.calls().end(), [](const engine::AudioCall& c) {
        return c.kind == engine::AudioCall::Kind::Play && c.clip == "click";
      }));
}

TEST(AdOverlayScript, AScriptClickOnCloseClosesTheCardAndTheGameBelowStaysUntouched) {
  const fdtest::TempDir dir;
  AppOptions opts{resolveAssetsDir(), dir.path(), "UiTest", std::nullopt};
  GameApp app(opts);
  FrontEnd fe(app, FrontEndOptions{.windowed = false, .sound = false});
  ASSERT_TRUE(app.start());
  ASSERT_NE(fe.recordingAudio(), nullptr);
  auto* network = dynamic_cast<engine::LocalAdNetwork*>(engine::services().ads);
  ASSERT_NE(network, nullptr);
  ScriptInputHooks hooks = makeScriptHooks(app);
  // As the headless runner steps: the last frame's input edges end, this frame's script
  // commands arrive, then the frame runs.
  auto step = [&](int n = 1) {
    for (int i = 0; i < n; ++i) {
      hooks.beginFrame();
      app.world().frame(1.0f / 60.0f);
    }
  };
  auto clickFrame = [&](const std::string& path) {
    hooks.beginFrame();
    const bool hit = hooks.click(path);
    app.world().frame(1.0f / 60.0f);
    return hit;
  };

  // The shipped network fills most loads after a short latency; a load that does not
  // fill is tried again.
  std::shared_ptr<engine::InterstitialAd> ad;
  for (int attempt = 0; attempt < 10 && !(ad && ad->isLoaded()); ++attempt) {
    ad = network->createInterstitialAd("ca-app-pub-1111111111111111/1000000002");
    ad->loadAd(engine::AdRequest::Builder().build());
    step(120);
  }
  ASSERT_TRUE(ad && ad->isLoaded());
  EXPECT_FALSE(clickFrame("/AdOverlay/Close")) << "no card, nothing to close";

  ad->show();
  step();
  ASSERT_EQ(network->currentOverlay().kind, engine::AdOverlay::Kind::Interstitial);
  const int before = clicksPlayed(*fe.recordingAudio());
  EXPECT_TRUE(clickFrame("/Main/PlayButton")) << "the card takes it";
  step(2);
  EXPECT_EQ(clicksPlayed(*fe.recordingAudio()), before) << "the card keeps the press from the game";
  EXPECT_EQ(network->currentOverlay().kind, engine::AdOverlay::Kind::Interstitial);

  EXPECT_TRUE(clickFrame("/AdOverlay/Close"));
  step(2);
  EXPECT_EQ(network->currentOverlay().kind, engine::AdOverlay::Kind::None);
  EXPECT_FALSE(clickFrame("/AdOverlay/Close"));
  EXPECT_TRUE(clickFrame("/Main/PlayButton"));
  step(2);
  EXPECT_EQ(clicksPlayed(*fe.recordingAudio()), before + 1);
}

}  // namespace
