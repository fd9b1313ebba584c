#pragma once
// The desktop ads service: a local ad network configured by assets/ads/network.json
// (adapters and their readiness, load latency, fill rate, failure messages). It raises
// its events on its own thread, as a real network may. It draws nothing itself: what it
// has on screen (banner strips, an interstitial card, a rewarded card with its
// countdown) is state, its AdScreen, that the game's UI draws and that tests and
// scripts read and close.
//
// Add it to the World as a System so that a rewarded countdown follows real time; tests
// may call update() themselves instead.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backends/localads/LocalAdConfig.h"
#include "engine/core/System.h"
#include "engine/services/AdsService.h"

namespace engine {

class LocalAdHub;

class LocalAdNetwork final : public AdsService, public AdScreen, public System {
 public:
  explicit LocalAdNetwork(LocalAdConfig config = {});
  /// Stops the network's thread; events not yet raised are dropped. Main thread.
  ~LocalAdNetwork() override;

  /// Reads the configuration from `file` (see LocalAdConfig::load for bad files).
  static std::unique_ptr<LocalAdNetwork> fromFile(const std::filesystem::path& file);

  void initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  std::shared_ptr<FullScreenAd> createFullScreenAd(FullScreenKind kind,
                                                   const std::string& unitId) override;
  /// This network: the game draws its cards and banners.
  AdScreen* screen() override { return this; }

  AdOverlay currentOverlay() const override;
  void closeOverlay() override;
  std::vector<BannerStrip> banners() const override;
  /// Advances a rewarded card's countdown by `realSeconds`; at 0 the reward event
  /// follows, once. Main thread.
  void update(double realSeconds);

  /// Makes the network's clock follow the World's unscaled time (see endFrame) instead
  /// of the wall clock: a headless run then sees each event in the same frame every
  /// time. Call before the first request.
  void followFrames();

  /// Step 9 of the frame: advances the countdown by the frame's real (unscaled) time
  /// and, when following frames, lets the events due by now be raised (on the network's
  /// thread) before the frame ends.
  void endFrame() override;

 private:
  std::shared_ptr<LocalAdHub> hub_;
  double lastUnscaled_ = -1;
  bool followFrames_ = false;
};

}  // namespace engine
