#pragma once
// Draws what an ad network that leaves the drawing to the game has on screen (its
// AdScreen) as ordinary UI objects in the World, so that the UI system draws them over
// the game and its hit test routes presses to them: one persistent root "AdOverlay"
// with a canvas above every scene canvas.
//
//   /AdOverlay                    Canvas, sorting order kSortingOrder
//     Banners/Banner1..N          the banner strips, at their positions (presses pass through)
//     Backdrop                    full-screen dim; swallows every press while a card shows
//     Card                        the rounded card
//       Title, Kind, Countdown (rewarded), Message (interstitial), Progress, Unit
//     Close                       the close button: a press runs AdScreen::closeOverlay
//
// The objects follow the network once a frame (after late update, before drawing), so
// an input script reaches the card as a player would: `click /AdOverlay/Close`. The root
// is made the first time something is on screen and is inactive while nothing is.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {
class World;
class Object;
class AdScreen;
struct AdOverlay;
struct BannerStrip;
struct TypeInfo;
}  // namespace engine

namespace game {

class AdOverlayView final : public engine::System {
 public:
  /// Above every canvas of the game's scenes.
  static constexpr int kSortingOrder = 30000;
  /// Reference pixels per density-independent pixel of a banner size (a 1080-pixel-high
  /// reference picture is about 430 dp of a phone held sideways).
  static constexpr float kPixelsPerDp = 2.5f;

  /// Both must outlive this system; adds itself to `world`.
  AdOverlayView(engine::World& world, engine::AdScreen& screen);
  /// Removes its objects' close action and the objects themselves.
  ~AdOverlayView() override;
  AdOverlayView(const AdOverlayView&) = delete;
  AdOverlayView& operator=(const AdOverlayView&) = delete;

  /// Brings the objects in line with the network now (the frame does this after late update).
  void sync();
  void afterLateUpdate() override { sync(); }

 private:
  engine::Object* build();
  void syncBanners(engine::Object& root, const std::vector<engine::BannerStrip>& strips);
  void syncCard(engine::Object& root, const engine::AdOverlay& overlay);

  engine::World& world_;
  engine::AdScreen& screen_;
  std::unique_ptr<engine::TypeInfo> closeAction_;  // the close button's on-click target type
  engine::Handle<engine::Object> root_;
  bool cardShown_ = false;  // a card was on screen at the last sync
  std::string cardUnit_;
  double cardSeconds_ = 0;  // its countdown when it appeared
};

}  // namespace game
