/*
 * Mirrors the ad screen's state into UI objects by polling: sync() reads the current overlay and
 * the banner strips, builds the object tree if it is missing and something is showing, then leaves
 * the details to syncBanners and syncCard. Those two find the objects again by name, so the names
 * given in build() and the paths they look up must match. Between ads the objects are kept and
 * only set inactive. Control runs the other way for the close button: its click binding goes
 * through closeAction_ to the screen, and a sync() follows at once.
 */
#include "game/ads/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/RectTransform.h"
#include "engine/components/ui/Text.h"
#include "engine/components/ui/UiImage.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/services/AdsService.h"

namespace game {

using engine::AdOverlay;
using engine::AdPosition;
using engine::AdScreen;
using engine::AdSize;
using engine::ArgKind;
using engine::BannerStrip;
using engine::Button;
using engine::Canvas;
using engine::Component;
using engine::Handle;
using engine::Object;
using engine::OpInfo;
using engine::RectTransform;
using engine::Text;
using engine::TypeInfo;
using engine::UiImage;
using engine::Value;
using engine::World;

namespace {

constexpr glm::vec2 kCardSize{1100.0f, 620.0f};
constexpr glm::vec2 kCloseSize{200.0f, 80.0f};
constexpr float kCardMargin = 32.0f;
constexpr glm::vec4 kInk{0.12f, 0.13f, 0.17f, 1.0f};
constexpr glm::vec4 kMuted{0.45f, 0.47f, 0.53f, 1.0f};
constexpr glm::vec4 kAccent{0.36f, 0.62f, 0.96f, 1.0f};

// Sets both anchors to one point, which makes `size` the absolute size; callers that want
// stretching move the anchors apart afterwards. An existing RectTransform is reused, so
// syncBanners can call this on every pass.
RectTransform* place(Object& o, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 size) {
  auto* rt = o.get<RectTransform>();
  if (!rt) rt = o.addComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->position = position;
  rt->size = size;
  return rt;
}

// Fills the parent's rectangle.
void stretch(Object& o) {
  // Once the anchors sit at opposite corners, a zero size means exactly as large as the parent.
  RectTransform* rt = place(o, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  rt->anchorMax = {1.0f, 1.0f};
}

Text* label(World& w, Object& parent, const char* name, float fontSize, glm::vec4 colour,
            bool bold) {
  Object* o = w.create(name, &parent);
  auto* t = o->addComponent<Text>();
  t->fontSize = fontSize;
  t->color = colour;
  t->bold = bold;
  return t;
}

// A row of the card: `top` reference pixels below the card's top edge, full card width.
void cardRow(Object& o, float top, float height) {
  // Anchor and pivot are both at the top centre with y pointing up, hence the minus; the width is
  // 1100 - 2 * 32 = 1036.
  place(o, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, {kCardSize.x - 2 * kCardMargin, height});
}

std::string kindText(AdOverlay::Kind k) {
  return k == AdOverlay::Kind::Rewarded ? "Rewarded video ad" : "Interstitial ad";
}

std::string countdownText(const AdOverlay& o) {
  if (o.kind != AdOverlay::Kind::Rewarded) return "";
  if (o.rewardEarned) return "Reward earned";
  // Rounds up, so 4.2 s left reads 5. The small subtraction keeps a rounding error just above 3
  // from reading 4, and the minimum of 1 avoids "0 s" before the reward is marked earned.
  const int seconds = std::max(1, static_cast<int>(std::ceil(o.secondsLeft - 1e-6)));
  return "Reward in " + std::to_string(seconds) + " s";
}

std::string sizeText(const AdSize& s) {
  if (s.fullWidth) return "Ad - smart banner";
  return "Ad - " + std::to_string(s.width) + " x " + std::to_string(s.height) + " banner";
}

// A button with nothing to do and no tint: a press on it counts as taken by the UI, so
// it neither reaches what lies below nor starts the on-screen joystick.
void swallowPresses(Object& o) {
  auto* b = o.addComponent<Button>();
  b->highlightedColor = b->pressedColor = b->disabledColor = glm::vec4(1.0f);
}

Object* childOf(Object& root, std::string_view path) { return root.findPath(path); }

}  // namespace

AdOverlayView::AdOverlayView(World& world, AdScreen& screen)
    : System(engine::SystemOrder::AdScreen),
      world_(world),
      screen_(screen),
      closeAction_(std::make_unique<TypeInfo>()) {
  // The close button's on-click list names this target type, as a scene's buttons name
  // a registered component's operation; it acts on the Button of the Close object.
  closeAction_->name = "AdOverlayClose";
  closeAction_->isInstance = [](const Component& c) {
    return dynamic_cast<const Button*>(&c) != nullptr;
  };
  // The lambda captures this view, so no binding to it may outlive the view; the destructor clears
  // the one build() makes.
  closeAction_->ops.push_back(OpInfo{"Close", ArgKind::None, [this](Component&, const Value&) {
                                       screen_.closeOverlay();
                                       // Updates the objects within the press instead of waiting
                                       // for the end of the frame.
                                       sync();
                                     }});
  world_.addSystem(this);
}

AdOverlayView::~AdOverlayView() {
  world_.removeSystem(this);
  if (Object* root = root_.get()) {
    // The binding holds raw pointers into closeAction_, which dies with this view, while a
    // destroyed object can linger as pending; it is therefore cleared before the objects are given
    // up.
    if (Object* close = childOf(*root, "Close"))
      if (auto* b = close->get<Button>()) b->onClick.bindings.clear();
    root->setActive(false);
    world_.destroy(root);
  }
}

Object* AdOverlayView::build() {
  Object* root = world_.create("AdOverlay");
  world_.dontDestroyOnLoad(root);
  root->addComponent<Canvas>()->sortingOrder = kSortingOrder;

  stretch(*world_.create("Banners", root));

  Object* backdrop = world_.create("Backdrop", root);
  stretch(*backdrop);
  backdrop->addComponent<UiImage>()->color = {0.0f, 0.0f, 0.0f, 0.62f};
  swallowPresses(*backdrop);

  Object* card = world_.create("Card", root);
  place(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
  auto* panel = card->addComponent<UiImage>();
  panel->color = {0.98f, 0.98f, 0.99f, 1.0f};
  panel->cornerRadius = 36.0f;
  swallowPresses(*card);
  cardRow(label(world_, *card, "Title", 72.0f, kInk, true)->object(), 120.0f, 96.0f);
  cardRow(label(world_, *card, "Kind", 48.0f, kMuted, false)->object(), 230.0f, 64.0f);
  cardRow(label(world_, *card, "Countdown", 56.0f, kInk, true)->object(), 330.0f, 72.0f);
  // Shares the row at 330 with Countdown: syncCard leaves one of the two texts empty, depending on
  // the kind of ad.
  cardRow(label(world_, *card, "Message", 44.0f, kInk, false)->object(), 330.0f, 72.0f);
  Object* progress = world_.create("Progress", card);
  place(*progress, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -420.0f}, {640.0f, 20.0f});
  auto* track = progress->addComponent<UiImage>();
  track->color = {0.86f, 0.87f, 0.92f, 1.0f};
  track->cornerRadius = 10.0f;
  Object* fill = world_.create("Fill", progress);
  stretch(*fill);
  auto* bar = fill->addComponent<UiImage>();
  bar->color = kAccent;
  bar->cornerRadius = 10.0f;
  bar->fillMethod = UiImage::Horizontal;
  cardRow(label(world_, *card, "Unit", 28.0f, kMuted, false)->object(), 520.0f, 40.0f);

  Object* close = world_.create("Close", root);
  // Anchored at the screen centre like the card, with its own top right corner as pivot: (550 -
  // 24, 310 - 24) = (526, 286), which is 24 inside the card's top right corner. A change of
  // kCardSize moves it along.
  place(*close, {0.5f, 0.5f}, {1.0f, 1.0f},
        {kCardSize.x * 0.5f - kCardMargin * 0.75f, kCardSize.y * 0.5f - kCardMargin * 0.75f},
        kCloseSize);
  auto* closeImage = close->addComponent<UiImage>();
  closeImage->color = kInk;
  closeImage->cornerRadius = kCloseSize.y * 0.5f;
  auto* button = close->addComponent<Button>();
  // Keeps a pointer to the first element of `ops`, so adding operations to closeAction_ after this
  // point could leave it dangling.
  button->onClick.bindings.push_back(
      {Handle<Object>(close), closeAction_.get(), &closeAction_->ops.front(), {}});
  Text* closeText = label(world_, *close, "Label", 40.0f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  stretch(closeText->object());
  closeText->text = "Close X";
  return root;
}

void AdOverlayView::sync() {
  const AdOverlay overlay = screen_.currentOverlay();
  const std::vector<BannerStrip> strips = screen_.banners();
  const bool showing = overlay.kind != AdOverlay::Kind::None || !strips.empty();
  Object* root = root_.get();
  // A root that is gone or about to be destroyed is replaced, but only once there is something to
  // show.
  if (!root || root->destroyPending()) {
    if (!showing) return;
    root = build();
    root_ = root;
  }
  if (root->activeSelf() != showing) root->setActive(showing);
  if (!showing) {
    // This return skips syncCard, so the flag is cleared here too; otherwise the next card of the
    // same unit would keep the old countdown length.
    cardShown_ = false;
    return;
  }
  syncBanners(*root, strips);
  syncCard(*root, overlay);
}

void AdOverlayView::syncBanners(Object& root, const std::vector<BannerStrip>& strips) {
  Object* banners = childOf(root, "Banners");
  if (!banners) return;
  // Strips are added but not removed: going from three banners to one leaves Banner2 and Banner3
  // inactive for later use.
  while (banners->childCount() < strips.size()) {
    Object* strip = world_.create("Banner" + std::to_string(banners->childCount() + 1), banners);
    auto* image = strip->addComponent<UiImage>();
    image->color = {0.99f, 0.95f, 0.78f, 1.0f};
    image->raycastTarget = false;  // the game's buttons under a banner stay reachable
    Text* text = label(world_, *strip, "Label", 32.0f, kInk, false);
    stretch(text->object());
  }
  for (std::size_t i = 0; i < banners->childCount(); ++i) {
    Object& strip = *banners->child(i);
    const bool used = i < strips.size();
    if (strip.activeSelf() != used) strip.setActive(used);
    if (!used) continue;
    const BannerStrip& s = strips[i];
    const float height = static_cast<float>(s.size.height) * kPixelsPerDp;
    const float width = static_cast<float>(s.size.width) * kPixelsPerDp;
    // Top centre serves every position not named below. The anchor doubles as the pivot, which
    // puts the strip flush against its edge or corner with no offset.
    glm::vec2 anchor{0.5f, 1.0f};
    if (s.position == AdPosition::TopRight) anchor = {1.0f, 1.0f};
    if (s.position == AdPosition::BottomLeft) anchor = {0.0f, 0.0f};
    RectTransform* rt = place(strip, anchor, anchor, {0.0f, 0.0f}, {width, height});
    // Must follow place(), which pulls both anchors back to one point on each pass.
    if (s.size.fullWidth) {
      // As wide as the canvas, whatever its aspect.
      rt->anchorMin.x = 0.0f;
      rt->anchorMax.x = 1.0f;
      rt->size.x = 0.0f;
    }
    if (Object* l = strip.findChild("Label"))
      if (auto* t = l->get<Text>()) t->text = sizeText(s.size);
  }
}

void AdOverlayView::syncCard(Object& root, const AdOverlay& overlay) {
  const bool card = overlay.kind != AdOverlay::Kind::None;
  for (const char* name : {"Backdrop", "Card", "Close"})
    if (Object* o = childOf(root, name); o && o->activeSelf() != card) o->setActive(card);
  if (!card) {
    cardShown_ = false;
    return;
  }
  const bool rewarded = overlay.kind == AdOverlay::Kind::Rewarded;
  auto setText = [&root](std::string_view path, std::string text) {
    if (Object* o = childOf(root, path))
      if (auto* t = o->get<Text>()) t->text = std::move(text);
  };
  setText("Card/Title", "Advertisement");
  setText("Card/Kind", kindText(overlay.kind));
  setText("Card/Countdown", countdownText(overlay));
  setText("Card/Message", rewarded ? "" : "This is a test ad.");
  setText("Card/Unit", overlay.unitId);
  // The countdown's length is what it showed when the card appeared.
  if (!cardShown_ || overlay.unitId != cardUnit_) {
    // A different unit id also counts as a new card, so an ad that directly replaces another
    // restarts the bar.
    cardShown_ = true;
    cardUnit_ = overlay.unitId;
    cardSeconds_ = overlay.secondsLeft;
  }
  if (Object* progress = childOf(root, "Card/Progress")) {
    if (progress->activeSelf() != rewarded) progress->setActive(rewarded);
    if (Object* fill = progress->findChild("Fill"))
      if (auto* bar = fill->get<UiImage>()) {
        // With 30 s at the start and 12 s left this gives 1 - 12 / 30 = 0.6. A card that started
        // without a countdown gets a full bar instead of a division by zero.
        const double done = cardSeconds_ > 0 ? 1.0 - overlay.secondsLeft / cardSeconds_ : 1.0;
        bar->fillAmount = static_cast<float>(std::clamp(done, 0.0, 1.0));
      }
  }
}

}  // namespace game
