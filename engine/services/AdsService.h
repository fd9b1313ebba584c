#pragma once
// The mobile ads service: banner views, interstitial ads and rewarded ads from an ad
// network, and the network's start-up.
//
//   auto banner = services().ads->createBannerView(unit, AdSize::Banner(), AdPosition::Top);
//   banner->onAdLoaded.subscribe([] { /* any thread */ });
//   banner->loadAd(AdRequest::Builder().build());
//
// Contents
//   AdPosition, AdSize, AdRequest, AdError, Reward   the values the calls take
//   AdapterState, AdapterStatus, InitializationStatus what start-up reports
//   AdEvent          a thread-safe event that handlers subscribe to
//   BannerView, FullScreenAd (InterstitialAd, RewardedAd) the ad objects
//   AdOverlay, BannerStrip, AdScreen                  what a network leaves the game to draw
//   AdsService       start-up and the factories of the ad objects
//   isAdUnitId       the form of an ad unit identifier
//
// Threading: calls on the ad objects and the service are made on the main thread
// (isLoaded() from any thread). Events, and the start-up's completion, may be raised
// on a thread of the network, at any moment, also while the main thread is calling in:
// a handler must hand work that touches game state to the main thread.

#include <cctype>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Where a banner sits on screen.
enum class AdPosition { Top, TopRight, BottomLeft };

/// A banner's size in density-independent pixels.
struct AdSize {
  int width = 320;  ///< ignored when fullWidth
  int height = 50;
  bool fullWidth = false;  ///< spans the screen's width (the smart banner)

  /// The standard banner, 320 x 50.
  static AdSize Banner() { return {320, 50, false}; }
  /// A banner as wide as the screen, 50 high.
  static AdSize SmartBanner() { return {0, 50, true}; }
  /// The medium rectangle, 300 x 250.
  static AdSize MediumRectangle() { return {300, 250, false}; }
  bool operator==(const AdSize&) const = default;
};

/// One ad request. The game sends empty ones: no keywords, no extras.
struct AdRequest {
  /// Builds a request; nothing to set yet.
  class Builder {
   public:
    /// The request as built (empty).
    AdRequest build() const { return {}; }
  };
};

/// Why a load failed.
struct AdError {
  int code = 0;         ///< the network's code (0 internal, 1 invalid request, 3 no fill)
  std::string message;  ///< readable, one line
  /// The readable message.
  const std::string& getMessage() const { return message; }
};

/// What a watched rewarded ad earns.
struct Reward {
  std::string type;
  double amount = 0;
};

/// Start-up state of one mediation adapter.
enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  AdapterState initializationState = AdapterState::NotReady;
  std::string description;  ///< why it is not ready, or ""
  int latencyMillis = 0;    ///< how long its start-up took
};

/// What the network's start-up reports: every adapter by name, in the network's order.
struct InitializationStatus {
  std::vector<std::pair<std::string, AdapterStatus>> adapters;
  /// The adapters by name, in order.
  const std::vector<std::pair<std::string, AdapterStatus>>& getAdapterStatusMap() const {
    return adapters;
  }
};

/// An event of an ad object. Handlers may be added from any thread and are called in
/// the order added, on whichever thread raises the event, outside any lock.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler. Any thread.
  void subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
  }
  /// Removes every handler; a raise already running may still call them once. Any thread.
  void clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  /// Calls every handler with `args`. For backends. Any thread.
  void raise(const Args&... args) const {
    std::vector<std::shared_ptr<Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& h : copy) (*h)(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Handler>> handlers_;
};

/// A banner: created once, loaded, then shown, hidden and moved. A loaded banner is
/// visible unless hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  /// Starts loading. The loaded or failed event follows, on any thread.
  virtual void loadAd(const AdRequest& request) = 0;
  /// Makes the banner visible (once loaded).
  virtual void show() = 0;
  /// Hides the banner; it stays loaded.
  virtual void hide() = 0;
  /// Moves the banner.
  virtual void setPosition(AdPosition position) = 0;
  /// Removes the banner for good; no event follows.
  virtual void destroy() = 0;

  AdEvent<> onAdLoaded;
  AdEvent<AdError> onAdFailedToLoad;
};

/// The two kinds of full-screen ad.
enum class FullScreenKind { Interstitial, Rewarded };

/// A full-screen ad: loaded, shown once, then replaced by a fresh one. An interstitial
/// is on screen until the user closes it; a rewarded ad also earns its reward when it
/// was watched long enough (closing it earlier earns nothing).
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  /// Starts loading. The loaded or failed event follows, on any thread.
  virtual void loadAd(const AdRequest& request) = 0;
  /// True once loaded and until shown. Any thread.
  virtual bool isLoaded() const = 0;
  /// Puts the ad on screen when loaded (otherwise nothing happens).
  virtual void show() = 0;
  /// Releases the ad; no event follows.
  virtual void destroy() = 0;

  AdEvent<> onAdLoaded;
  AdEvent<AdError> onAdFailedToLoad;
  AdEvent<> onAdOpening;
  AdEvent<Reward> onUserEarnedReward;  ///< rewarded ads only
  AdEvent<> onAdClosed;
};

/// A full-screen ad of the interstitial kind.
using InterstitialAd = FullScreenAd;
/// A full-screen ad of the rewarded kind.
using RewardedAd = FullScreenAd;

/// The full-screen card on screen, if any.
struct AdOverlay {
  enum class Kind { None, Interstitial, Rewarded };
  Kind kind = Kind::None;
  std::string unitId;
  double secondsLeft = 0;     ///< rewarded: real seconds until the reward; 0 once earned
  bool rewardEarned = false;  ///< rewarded: the countdown reached 0
};

/// One banner strip on screen.
struct BannerStrip {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;
};

/// What a network that does not draw its own ads has on screen, for the game's UI to
/// draw and for tests and scripts to read and close.
class AdScreen {
 public:
  virtual ~AdScreen() = default;
  /// The card on screen (kind None when there is none). Any thread.
  virtual AdOverlay currentOverlay() const = 0;
  /// The banners on screen, in creation order. Any thread.
  virtual std::vector<BannerStrip> banners() const = 0;
  /// The card's close action: the ad's closed event follows (a rewarded card closed
  /// before its countdown ends earns nothing). Main thread.
  virtual void closeOverlay() = 0;
};

/// Start-up and the ad objects of an ad network.
class AdsService {
 public:
  virtual ~AdsService() = default;

  /// Starts the network and its adapters; `onComplete` runs once, on any thread.
  virtual void initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  /// A banner for `unitId`; nothing loads until loadAd. Never null.
  virtual std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  /// A full-screen ad of `kind` for `unitId`; nothing loads until loadAd. Never null.
  virtual std::shared_ptr<FullScreenAd> createFullScreenAd(FullScreenKind kind,
                                                           const std::string& unitId) = 0;
  /// An interstitial for `unitId`; nothing loads until loadAd. Never null.
  std::shared_ptr<InterstitialAd> createInterstitialAd(const std::string& unitId) {
    return createFullScreenAd(FullScreenKind::Interstitial, unitId);
  }
  /// A rewarded ad for `unitId`; nothing loads until loadAd. Never null.
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) {
    return createFullScreenAd(FullScreenKind::Rewarded, unitId);
  }
  /// What the game draws of this network's ads; null when the network draws them itself.
  virtual AdScreen* screen() { return nullptr; }
};

/// True when `id` has the form of an ad unit identifier: "ca-app-pub-", 16 decimal
/// digits, "/", 10 decimal digits.
inline bool isAdUnitId(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  if (id.size() != prefix.size() + 16 + 1 + 10 || id.substr(0, prefix.size()) != prefix)
    return false;
  for (std::size_t i = prefix.size(); i < id.size(); ++i) {
    const bool slot = i == prefix.size() + 16;
    const char c = id[i];
    if (slot ? c != '/' : !std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace engine
