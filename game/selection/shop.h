#pragma once
// The shop: the mother's outfit before playing. Two outfits, stored under "mom" as 0
// (red, redmom) and 1 (blue, bluemom). While the blue one is on display the shop offers
// the watch-ads button with its counter ("AdsCount", 3 from the first visit); while the
// red one is, the next button. It leaves through one of two loading screens.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

class shop : public engine::Component {
 public:
  static constexpr int32_t kFirstAdsCount = 3;

  /// The outfit models: element 0 red, element 1 blue.
  std::vector<engine::Handle<engine::Object>> mom;
  /// Two buttons whose interactivity follows the stored outfit.
  std::vector<engine::Handle<engine::Button>> button;
  /// The loading screen for play.
  engine::Handle<engine::Object> loading1;
  /// The loading screen for the level list.
  engine::Handle<engine::Object> loading2;
  engine::Handle<engine::Object> WatchAdsBtn;
  engine::Handle<engine::Text> AdsCountText;
  /// A second ad network's settings; the shop never calls that network.
  std::string gameId = "3712085";
  std::string myPlacementId = "rewardedVideo";
  bool testMode = false;
  /// The display of the blue outfit; while it is shown, currentMom is 1.
  engine::Handle<engine::Object> Mom2;
  engine::Handle<engine::Object> Nextbtn;
  /// The outfit on display: 1 while Mom2 is shown, otherwise 0.
  int32_t currentMom = 0;

  void start() override;
  void update() override;

  /// Stores the red outfit.
  void redmom();
  /// Stores the blue outfit.
  void bluemom();
  /// Stores the red outfit when it is on display, then shows the play loading screen.
  void play();
  /// Shows the level-list loading screen.
  void levels();
  /// The watch-ads button: no effect.
  void WatchAds();
  /// The second ad network's listener calls and show step: no effect.
  void OnAdReady(std::string placementId);
  void OnAdError(std::string message);
  void OnAdStarted(std::string placementId);
  void ShowRewardedVideo();
};

}  // namespace game
