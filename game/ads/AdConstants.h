#pragma once
// The process-wide ad flags. Main thread only: the ad listener writes the reward flags
// only from work that the main-thread dispatch queue runs.

namespace game {

struct AdConstants {
  /// Set once at start-up on a low-end device; never cleared. While true no video
  /// interstitial or rewarded ad is requested or shown.
  static inline bool limitAds = false;
  /// Cleared each time an interstitial or rewarded ad is shown.
  static inline bool showAd = false;
  /// Cleared each time the banner is shown.
  static inline bool showBannerAd = false;
  /// Cleared when the user earns a reward.
  static inline bool isRewardedAd = false;
  /// Set when the user earns a reward.
  static inline bool sawRewardedAd = false;
  /// Set when the user earns a reward, cleared when the rewarded ad closes.
  static inline bool sawCompleteRewardedAd = false;
  /// The outcome of the latest internet check.
  static inline bool shouldShowRateMenu = true;

  /// Puts every flag back to its value at process start (what a new launch sees).
  static void resetForTests() {
    limitAds = showAd = showBannerAd = isRewardedAd = sawRewardedAd = sawCompleteRewardedAd = false;
    shouldShowRateMenu = true;
  }
};

}  // namespace game
