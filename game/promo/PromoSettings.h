#pragma once
// The promo feed's settings of the build: the feed address for each platform kind, the
// store's own link scheme and the download time-outs. They live in the build settings
// file (assets/build_settings.json) beside the ad settings; the views take an address
// from here when the scene data leaves theirs empty.

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace game {

struct PromoSettings {
  std::string feedAndroid;  ///< "promoFeedAndroid": the feed on Android (http or https)
  std::string feedIOS;      ///< "promoFeedIOS": the feed on iPhone
  std::string feedWeb;      ///< "promoFeedWeb": the feed on every other platform (desktop)
  std::string storeScheme;  ///< "storeScheme": the store's link scheme ("market"), "" = none
  /// "promoConnectTimeoutSeconds": until a feed or thumbnail connection stands, > 0.
  double connectTimeoutSeconds = 5;
  /// "promoTotalTimeoutSeconds": a whole feed or thumbnail download, body included, > 0.
  double totalTimeoutSeconds = 15;

  /// Reads the promo keys of a build settings file; other keys are ignored. A missing or
  /// damaged file, or a value of the wrong kind, fails with "promo settings: FILE: FAULT".
  /// Does not log: the caller does.
  static engine::Result<PromoSettings> load(const std::filesystem::path& file);
  /// The settings of the running build (the defaults above until set). Main thread.
  static const PromoSettings& current();
  /// Replaces the running build's settings (the application at start, tests).
  static void setCurrent(PromoSettings settings);
};

}  // namespace game
