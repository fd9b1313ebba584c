#pragma once
// The ad facade: game code asks it for banners, interstitials and rewarded ads; it
// applies its removeAds gate and forwards to the ad listener (AdmobAdListener).
// Lives on the ad-stack object, which it keeps across scene loads.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class AdsManager : public engine::Component {
 public:
  /// The live facade (empty before the ad stack exists). Main thread.
  static inline engine::Handle<AdsManager> instance;

  /// When true the listener loads the network's sample units instead of the build's.
  bool testMode = false;
  /// When true no banner, native banner or static interstitial is loaded or shown
  /// through the gated operations; rewarded ads and the ungated shows still work.
  bool removeAds = false;

  /// Reward-context flags, cleared together by ResetBols.
  static inline bool isShowMenuAd = false;
  static inline bool isUnLockLevel = false;
  static inline bool isRevive = false;

  /// Called with the outcome of every rewarded ad (true: earned). For the screens that
  /// grant rewards; the facade itself takes no action.
  std::function<void(bool isSucces)> rewardObserver;
  /// Called when a rewarded ad was asked for and none was loaded.
  std::function<void()> noRewardedAdObserver;

  void awake() override;
  void start() override;
  void onDestroy() override;

  /// Shows the banner, or requests one (unless removeAds).
  void RequestBanner();
  /// Hides the banner if one exists.
  void RemoveBanner();
  /// True when a static interstitial has finished loading (false under removeAds).
  bool isMenuAdReadyToShow();
  /// Same answer as isMenuAdReadyToShow.
  bool IsInterstitialAvailable();
  /// Shows the static interstitial, or requests one (unless removeAds).
  void showChartBoostInterstial();
  /// Shows the static interstitial, or requests one, whatever removeAds says.
  void showStaticIntertial();
  /// Shows the video interstitial when one is ready, else the static one.
  void ShowPlacementAd();
  /// True when a video or a static interstitial is ready (false under removeAds).
  bool isGamePlayAdReadyToShow();
  /// Makes sure both interstitials are loaded or loading.
  void RequestInterstitial();
  /// Shows the rewarded ad when it has finished loading; otherwise nothing.
  void ShowRewardedAdd();
  /// True when the rewarded ad has finished loading.
  bool isAdReady();
  /// Clears isUnLockLevel, isRevive and isShowMenuAd.
  void ResetBols();
  /// The reward hook: true when a reward was earned, false when the ad closed without.
  void admobRewardedAdCallBack(bool isSucces);
  /// The hook for a rewarded ad asked for while none is loaded.
  void NoRewardedAdAvailable();

 private:
  bool staticReady();
};

}  // namespace game
