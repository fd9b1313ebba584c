#pragma once
// The ad listener: owns every ad object (banner, native banner, static and video
// interstitials, rewarded ad), loads them once the network is ready, shows them when
// the facade asks, reloads after each close and turns the rewarded ad's events into
// the ad flags and the facade's reward hook.
//
// Network events may come on another thread. The failed-to-load handlers only log and
// run there; every handler that touches state (banner loaded, closes, the reward)
// hands its work to the MainThreadDispatcher, so it runs on the main thread in the
// order the events arrived.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/AdsService.h"

namespace game {

class AdmobAdListener : public engine::Component {
 public:
  /// The live listener. Main thread.
  static inline engine::Handle<AdmobAdListener> instance;

  /// When false a banner hides itself as soon as it has loaded.
  bool showBannerOnAwake = true;
  // The active ad unit identifiers, copied from the Android set at creation.
  std::string admobAppId, admobBanner, admobStatic, admobInterstitial, admobRewarded,
      admobNativeBanner;
  // The Android set; "" takes the build settings' androidAdUnits.
  std::string gp_admobAppId, gp_admobBanner, gp_admobStatic, gp_admobInterstitial, gp_admobRewarded,
      gb_admobNativeBanner;
  // The iOS set (configuration only); "" takes the build settings' iosAdUnits.
  std::string ios_admobAppId, ios_admobBanner, ios_admobStatic, ios_admobInterstitial,
      ios_admobRewarded, ios_admobNativeBanner;
  /// The request built for the latest rewarded-ad load.
  engine::AdRequest request;
  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::BannerView> nativeBannerView;
  std::shared_ptr<engine::InterstitialAd> interstitialStatic;
  std::shared_ptr<engine::InterstitialAd> interstitialVideo;
  std::shared_ptr<engine::RewardedAd> rewardBasedVideo;
  /// Where the banner is placed when created.
  engine::AdPosition bannerPosition = engine::AdPosition::Top;
  /// When true the banner is created with the smart-banner size.
  bool isSmartBanner = false;
  /// The banner's size.
  engine::AdSize adSize = engine::AdSize::Banner();
  /// Whether the first load also loads a rewarded ad.
  bool loadRewardedAd = true;
  /// The static / video interstitial is on screen.
  bool staticAdOpened = false;
  bool videoAdOpened = false;

  void awake() override;
  void onDestroy() override;

  /// Applies the test identifiers under testMode, then queues the first load.
  void loadAds();
  /// The first load: banner, interstitials, rewarded ad, native banner.
  engine::Routine LoadAdsNow();

  /// Creates and loads the banner if none exists.
  void RequestBannerAd();
  /// Shows the banner, or requests one.
  void ShowBannerAd();
  /// Hides the banner if one exists.
  void HideBannerAd();
  /// Moves the banner to the top-right corner in gameplay, to the top centre otherwise.
  void setPosition(bool isGamePlay);
  /// Creates and loads the native banner (medium rectangle, bottom left) if none exists.
  void RequestNativeBannerAd();
  /// Shows the native banner, or requests one.
  void ShowNativeBannerAd();
  /// Hides the native banner if one exists.
  void HideNativeBannerAd();

  /// Shows the static interstitial, or queues its load.
  void ShowStaticAd();
  /// The static interstitial exists and has finished loading.
  bool IsStaticAdAvailAble();
  /// Makes sure both interstitials are loaded or loading; restarts the internet check
  /// when the network is not ready.
  void RequestIntertialVideoAd();
  /// False under limitAds; otherwise the video interstitial has finished loading.
  bool IsVideoAdAvailAble();
  /// Shows the video interstitial, or queues its load (nothing under limitAds).
  void ShowVideoAd();
  /// The static interstitial's load routine.
  engine::Routine RequestStaticAd();
  /// The video interstitial's load routine.
  engine::Routine RequestVideoAd();

  /// The rewarded ad's load routine.
  engine::Routine RequestAdmobRewardedAd();
  /// The rewarded ad exists and has finished loading.
  bool isRewardedReady();
  /// Shows the rewarded ad, or reports that none is available and queues a load.
  void ShowRewardedAd();
  /// Logs "Response info: " and the error's message. Any thread.
  static void OnAdFailedToLoad(const engine::AdError& args);

  // Handlers that touch state run on the main thread (queued by the subscription).
  void Banner_OnAdLoaded();
  void NativeBanner_OnAdLoaded();
  void Interstitial_OnAdClosed();
  // Handlers that run on the network's thread: they log or queue, and reach the
  // listener only through its handle, which the main thread resolves.
  static void Interstitial_OnAdLoaded();
  static void Interstitial_OnAdFailedToLoad(const engine::AdError& args);
  static void HandleRewardBasedVideoLoaded();
  static void HandleRewardBasedVideoFailedToLoad(const engine::AdError& args);
  static void HandleRewardBasedVideoOpened();
  static void HandleRewardBasedVideoRewarded(engine::Handle<AdmobAdListener> self,
                                             const engine::Reward& reward);
  static void HandleRewardBasedVideoClosed(engine::Handle<AdmobAdListener> self);
  /// Queued on reward: sets the reward flags and calls the facade's hook with true.
  engine::Routine GaveReward();
  /// Queued on close: the hook with false when no reward came, then the next load.
  engine::Routine ClosedReward();

 private:
  engine::AdsService* adsService();
  engine::Routine loadInterstitial(std::shared_ptr<engine::InterstitialAd>& slot, std::string unit);
  void queueRoutine(engine::Routine (AdmobAdListener::*routine)());
  void report(const char* label);
  bool noServiceLogged_ = false;
};

}  // namespace game
