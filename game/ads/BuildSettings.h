#pragma once
// The build's settings: one JSON object in assets/build_settings.json (a tester may
// point the game at another file with --build-settings FILE). The ad stack and the
// analytics read them when they are created; nothing here is a code constant.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace game {

/// The six identifiers of one platform's ad units.
struct AdUnitSet {
  std::string appId;
  std::string banner;
  std::string staticAd;      ///< the static interstitial
  std::string interstitial;  ///< the video interstitial
  std::string rewarded;
  std::string nativeBanner;
};

/// The settings of one build.
struct BuildSettings {
  std::string appVersion;    ///< "0.1.0"; names the parameter of "Ads_Analysis"
  std::string packageId;     ///< "com.maker.game"
  std::string probeAddress;  ///< the internet check's GET address (http or https)
  AdUnitSet android;         ///< the set the ad listener uses
  AdUnitSet ios;             ///< configuration only
  std::string testBanner;    ///< the ad network's published sample units (testMode)
  std::string testInterstitial;
  std::string testRewarded;
  std::optional<bool> testMode;              ///< overrides the ad facade's template value when set
  std::optional<bool> removeAds;             ///< likewise
  std::string collectorAddress;              ///< analytics collector (http or https); "" = none
  std::map<std::string, std::string> links;  ///< store and social pages by name ("store")

  /// Reads `file`. A missing or damaged file, or a value of the wrong kind, fails with
  /// "build settings: FILE: FAULT". Does not log: the caller does.
  static engine::Result<BuildSettings> load(const std::filesystem::path& file);
  /// The settings of the running build (empty settings until set). Main thread.
  static const BuildSettings& current();
  /// Replaces the running build's settings (the application at start, tests).
  static void setCurrent(BuildSettings settings);
};

}  // namespace game
