#pragma once
// What the local ad network has on screen, for the front end to draw and for tests
// and scripts to read.

#include <string>

#include "engine/services/ads.h"

namespace engine {

/// The full-screen card, if any.
struct AdOverlay {
  enum class Kind { None, Interstitial, Rewarded };
  Kind kind = Kind::None;
  std::string unitId;
  double secondsLeft = 0;    ///< rewarded: real seconds until the reward; 0 once earned
  bool rewardEarned = false;  ///< rewarded: the countdown reached 0
};

/// One banner strip on screen.
struct BannerStrip {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;
};

}  // namespace engine
