#pragma once
// The shared state of the local ad network: its configuration, its event thread, the
// fill draws, the card on screen and the banners. The ad objects hold it weakly, so an
// ad that outlives its network only stops working.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/backends/localads/AdEventThread.h"
#include "engine/backends/localads/LocalAdConfig.h"
#include "engine/backends/localads/LocalAdLoad.h"
#include "engine/services/AdsService.h"

namespace engine {

class LocalBannerView;

class LocalAdHub {
 public:
  explicit LocalAdHub(LocalAdConfig config) : config_(std::move(config)), rng_(config_.seed) {}

  const LocalAdConfig& config() const { return config_; }
  AdEventThread& events() { return events_; }

  /// Starts a load of `unitId` for the ad `owner`, whose load state is `load`: `loaded`
  /// or `failed` (both the ad's) follows on the event thread, unless the ad is gone or a
  /// later load or its destruction superseded this one by then. Main thread.
  void startLoad(const std::string& unitId, std::weak_ptr<void> owner, LocalAdLoad& load,
                 AdEvent<>& loaded, AdEvent<AdError>& failed);

  /// Puts a card on screen; false (and a log line) when one is already there.
  /// `onEarned` runs when a rewarded countdown reaches 0, `onClosed` when it is closed;
  /// both are called on the main thread and are expected to post to the event thread.
  bool openOverlay(AdOverlay overlay, std::function<void()> onEarned,
                   std::function<void()> onClosed);
  /// The card on screen.
  AdOverlay overlay() const;
  /// Closes the card (no effect without one).
  void closeOverlay();
  /// Advances a rewarded countdown by `realSeconds`.
  void advance(double realSeconds);

  /// Registers a banner so that it is listed while visible.
  void addBanner(std::weak_ptr<LocalBannerView> banner);
  /// The banners that are loaded, shown and not destroyed, in creation order.
  std::vector<BannerStrip> banners() const;

 private:
  // The outcome of one load: when it is reported and the error, if it fails.
  struct LoadOutcome {
    double delaySeconds = 0;
    std::optional<AdError> error;
  };
  // Decides a load of `unitId` now (malformed identifiers fail at once).
  LoadOutcome decideLoad(const std::string& unitId);

  LocalAdConfig config_;
  mutable std::mutex mutex_;
  std::mt19937 rng_;
  std::size_t nextFailure_ = 0;
  AdOverlay overlay_;
  std::function<void()> onEarned_;
  std::function<void()> onClosed_;
  std::vector<std::weak_ptr<LocalBannerView>> banners_;
  AdEventThread events_;  // last: joined first, while the rest still stands
};

}  // namespace engine
