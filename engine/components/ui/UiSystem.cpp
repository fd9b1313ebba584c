/*
 * Flattens the canvases of one world into a list of elements, back to front, and uses that list
 * for presses, focus and drawing. Each element carries its rectangle with y down, plus the opacity
 * and click flags gathered from the groups above it. At the start of a frame the list is rebuilt,
 * then the pointer is handled, then the keys. Drawing rebuilds it again, so changes made in
 * between are shown. Pressed, hovered and focused controls are kept between these steps and decide
 * the button tints and the focus ring.
 */
#include "engine/components/ui/UiSystem.h"

#include <algorithm>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/RectTransform.h"
#include "engine/components/ui/Slider.h"
#include "engine/components/ui/Text.h"
#include "engine/components/ui/UiImage.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Image.h"
#include "engine/services/InputService.h"
#include "engine/services/UiScale.h"

namespace engine {

namespace {

// The right and bottom edges are outside, so a point on the border shared by two neighbours
// belongs to one of them.
bool inside(glm::vec4 r, glm::vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

// A full image needs no fill method; an unknown method number falls back to horizontal.
FillMethod fillOf(const UiImage& img) {
  if (img.fillAmount >= 1.0f) return FillMethod::None;
  switch (img.fillMethod) {
    case UiImage::Vertical:
      return FillMethod::Vertical;
    case UiImage::Radial:
      return FillMethod::Radial;
    default:
      return FillMethod::Horizontal;
  }
}

TextAlign alignOf(int a) {
  if (a == Text::Left) return TextAlign::Start;
  if (a == Text::Right) return TextAlign::End;
  return TextAlign::Centre;
}

// The enabled component of type T on `o`, or nullptr.
template <class T>
T* enabledOn(const Object& o) {
  T* c = o.get<T>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world, RenderService& render, InputService* input)
    : System(SystemOrder::Ui), world_(world), render_(render), input_(input) {
  world_.addSystem(this);
}

UiSystem::~UiSystem() {
  world_.removeSystem(this);
  // The textures are released through the render service, which must therefore outlive this
  // system.
  for (auto& [raw, t] : textures_) render_.destroyTexture(t.handle);
}

void UiSystem::setUiScale(float scale) { uiScale_ = std::clamp(scale, 0.25f, 4.0f); }

glm::vec2 UiSystem::canvasSize() const {
  return UiScale::canvasSize(render_.targetSize(), uiScale_);
}

// --- layout ------------------------------------------------------------------

void UiSystem::layout() {
  elements_.clear();
  canvas_ = canvasSize();
  // A member serves as the working list, so its storage is reused from one layout to the next.
  std::vector<Canvas*>& canvases = canvases_;
  canvases.clear();
  for (Canvas* c : EnabledList<Canvas>::all()) {
    // The list of enabled canvases is not limited to one world, so those of other worlds are
    // skipped.
    if (&c->world() != &world_) continue;
    // A canvas inside another canvas is part of the outer one's hierarchy.
    bool nested = false;
    for (Object* p = c->object().parent(); p && !nested; p = p->parent())
      nested = p->get<Canvas>() != nullptr;
    if (nested) continue;
    // In sorting order, canvases of one order as they came (a scene has a handful).
    auto at = canvases.end();
    while (at != canvases.begin() && c->sortingOrder < (*(at - 1))->sortingOrder) --at;
    // With orders 0 and 5 listed, a new 0 lands between them, because it moves past strictly
    // higher orders only.
    canvases.insert(at, c);
  }
  for (Canvas* c : canvases) {
    Object& o = c->object();
    float opacity = 1.0f;
    bool interactable = true, blocks = true;
    if (auto* g = enabledOn<CanvasGroup>(o)) {
      opacity = std::clamp(g->alpha, 0.0f, 1.0f);
      interactable = g->interactable;
      blocks = g->blocksRaycasts;
    }
    const glm::vec4 full(0.0f, 0.0f, canvas_.x, canvas_.y);
    // The canvas precedes its children in the list, and since it fills the whole area its
    // rectangle is the same with y up or down.
    elements_.push_back({&o, full, opacity, interactable, blocks});
    layoutChildren(o, full, opacity, interactable, blocks);
  }
}

// Each child is followed at once by its own subtree, so list order is drawing order. The recursion
// hands on the y-up rectangle, which RectTransform::resolve expects, while the list stores the
// flipped one.
void UiSystem::layoutChildren(Object& o, glm::vec4 parentUp, float opacity, bool interactable,
                              bool blocks) {
  for (auto& child : o.children()) {
    Object& ch = *child;
    if (!ch.activeSelf()) continue;
    glm::vec4 up = parentUp;
    // A child without a RectTransform takes its parent's whole rectangle.
    if (auto* rt = ch.get<RectTransform>()) up = rt->resolve(parentUp);
    float op = opacity;
    bool inter = interactable, blk = blocks;
    if (auto* g = enabledOn<CanvasGroup>(ch)) {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The click flags combine so that one
      // false above switches off everything below.
      op *= std::clamp(g->alpha, 0.0f, 1.0f);
      inter = inter && g->interactable;
      blk = blk && g->blocksRaycasts;
    }
    // Rects are resolved with y up from the canvas bottom; items are drawn from the top.
    const glm::vec4 down(up.x, canvas_.y - (up.y + up.w), up.z, up.w);
    elements_.push_back({&ch, down, op, inter, blk});
    layoutChildren(ch, up, op, inter, blk);
  }
}

std::optional<glm::vec4> UiSystem::rectOf(const Object& o) {
  // Lays out afresh, so the answer fits the current scene. This replaces elements_, so do not call
  // it while looping over that list. Inactive objects are not listed and give nullopt.
  layout();
  for (const Element& e : elements_)
    if (e.object == &o) return e.rect;
  return std::nullopt;
}

// --- presses -----------------------------------------------------------------

bool UiSystem::takesPresses(const Object& o) const {
  // An image can opt out through raycastTarget; a raw image, button or slider takes presses
  // whenever it is enabled.
  if (auto* img = enabledOn<UiImage>(o); img && img->raycastTarget) return true;
  return enabledOn<RawImage>(o) || enabledOn<Button>(o) || enabledOn<Slider>(o);
}

Component* UiSystem::targetAt(glm::vec2 point) {
  // Walks backwards because the last element is drawn on top.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const Element& e = *it;
    if (!e.blocks || !inside(e.rect, point) || !takesPresses(*e.object)) continue;
    // The topmost element under the pointer takes the press; it goes to the nearest
    // button or slider on it or above it.
    for (Object* o = e.object; o; o = o->parent()) {
      // The first control found settles the press: if it is disabled the result is null, and
      // nothing further up or underneath is tried.
      if (auto* b = enabledOn<Button>(*o)) return b->interactable && e.interactable ? b : nullptr;
      if (auto* s = enabledOn<Slider>(*o)) return s->interactable && e.interactable ? s : nullptr;
      // Checked after the canvas object's own controls, so the search ends at the canvas that
      // holds the element.
      if (o->get<Canvas>()) break;
    }
    return nullptr;
  }
  return nullptr;
}

void UiSystem::dragSlider(Slider& s, glm::vec2 point) {
  for (const Element& e : elements_) {
    if (e.object != &s.object() || e.rect.z <= 0.0f) continue;
    const float t = std::clamp((point.x - e.rect.x) / e.rect.z, 0.0f, 1.0f);
    const float before = s.value;
    s.setValue(s.minValue + t * (s.maxValue - s.minValue));
    if (s.value != before) s.onValueChanged.invoke();
    return;
  }
}

// True when a usable button or slider took the press, even if the slider's value stayed the same.
bool UiSystem::pressAt(glm::vec2 point) {
  Component* target = targetAt(point);
  pressed_ = target;
  if (!target) return false;
  if (auto* b = dynamic_cast<Button*>(target)) b->click();
  else if (auto* s = dynamic_cast<Slider*>(target)) dragSlider(*s, point);
  return true;
}

bool UiSystem::wantsJoystick() const {
  return joystickEnabled_ && world_.findWithTag("Player") != nullptr;
}

void UiSystem::handlePointer() {
  const glm::vec2 mouse = input_->mousePosition();
  bool pressedNow = false, hitUi = false;
  if (input_->mouseButtonDown(0)) {
    pressedNow = true;
    // pressAt stands before the ||, so it runs for every new press even when an earlier one
    // already hit the UI.
    hitUi = pressAt(mouse) || hitUi;
  }
  for (const Touch& t : input_->touches()) {
    if (t.phase != TouchPhase::Began) continue;
    pressedNow = true;
    hitUi = pressAt(t.position) || hitUi;
  }
  // Decided at the press and kept until release, so a drag that began on a control does not steer
  // the joystick when it slides off.
  if (pressedNow) pointerOnUi_ = hitUi;
  const bool held = input_->mouseButton(0) ||
                    std::any_of(input_->touches().begin(), input_->touches().end(),
                                [](const Touch& t) { return t.phase != TouchPhase::Ended; });
  if (!held) {
    pressed_ = nullptr;
    pointerOnUi_ = false;
  } else if (auto* s = dynamic_cast<Slider*>(pressed_.get()); s && !pressedNow) {
    // Skipped in the frame of a new press, where pressAt has already set the slider. While there
    // are touches, the first one counts rather than the mouse.
    dragSlider(*s, input_->touches().empty() ? mouse : input_->touches().front().position);
  }
  hovered_ = targetAt(mouse);
  if (wantsJoystick() && !pointerOnUi_) joystick_.update(*input_, canvas_);
}

// The layout comes before the pointer because hit tests read elements_. Navigation comes last: run
// earlier, a key press it stores in pressed_ would be cleared by handlePointer when no pointer is
// held. Without an input service nothing here runs, and drawing does its own layout.
void UiSystem::beginFrame() {
  if (!input_) return;
  input_->setCanvas(render_.targetSize(), uiScale_);
  layout();
  handlePointer();
  navigate();
}

// --- keys and gamepad ------------------------------------------------------------

int UiSystem::topPanel() const {
  // Searches from the top down, so the result is the uppermost visible element that covers the
  // canvas and takes presses.
  for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
    const Element& e = elements_[static_cast<std::size_t>(i)];
    const glm::vec4 r = e.rect;
    // Half a pixel of slack absorbs rounding: on a canvas 1920 wide, a panel from 0.3 to 1919.8
    // still covers it.
    const bool covers = r.x <= 0.5f && r.y <= 0.5f && r.x + r.z >= canvas_.x - 0.5f &&
                        r.y + r.w >= canvas_.y - 0.5f;
    if (covers && e.blocks && e.opacity > 0.0f && !e.object->get<Canvas>() &&
        takesPresses(*e.object))
      return i;
  }
  return -1;
}

void UiSystem::navigate() {
  const int panel = topPanel();
  // In play (a walking character, or a course vehicle) the keys belong to the game.
  const bool inPlay = world_.findWithTag("Player") || world_.findWithTag("bicycle");
  // A covering panel takes the keys even in play; without one they drive the UI only outside play.
  navigating_ = panel >= 0 || !inPlay;
  if (!navigating_) {
    focus_.clear();
    return;
  }
  std::vector<FocusNavigator::Target> targets;
  // With no panel the index is -1, so the scan starts at 0. Otherwise it starts just above the
  // panel and includes later canvases.
  for (std::size_t i = static_cast<std::size_t>(panel + 1); i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    Component* c = enabledOn<Button>(*e.object);
    if (!c) c = enabledOn<Slider>(*e.object);
    if (!c || e.opacity <= 0.0f || e.rect.z <= 0.0f || e.rect.w <= 0.0f) continue;
    // Only what a press at its centre would reach: shown, interactable, not covered.
    if (targetAt({e.rect.x + e.rect.z * 0.5f, e.rect.y + e.rect.w * 0.5f}) != c) continue;
    targets.push_back({c, e.rect});
  }
  const Object* scope = panel >= 0 ? elements_[static_cast<std::size_t>(panel)].object : nullptr;
  // Marks the button as pressed, so it is drawn in its pressed colour like one under the pointer.
  if (Component* pressed = focus_.update(targets, scope, *input_)) pressed_ = pressed;
}

void UiSystem::appendFocusRing(std::vector<UiItem>& out) const {
  Component* c = focused();
  if (!c) return;
  for (const Element& e : elements_) {
    if (e.object != &c->object()) continue;
    constexpr float gap = 10.0f, width = 7.0f;
    const auto* img = enabledOn<UiImage>(*e.object);
    // The corner radius grows with the gap, so the ring runs parallel to the image's corners. A
    // 200 x 60 element gets a ring of 220 x 80.
    const float radius = (img ? img->cornerRadius : 0.0f) + gap;
    out.push_back(UiRect{.position = {e.rect.x - gap, e.rect.y - gap},
                         .size = {e.rect.z + 2 * gap, e.rect.w + 2 * gap},
                         .colour = {1.0f, 1.0f, 1.0f, 0.0f},
                         .cornerRadius = radius,
                         .opacity = 1.0f,
                         .outlineWidth = width,
                         .outlineColour = {1.0f, 0.86f, 0.2f, 1.0f}});
    return;
  }
}

// --- drawing -------------------------------------------------------------------

glm::vec4 UiSystem::buttonTint(const Element& e, const Button& b) const {
  // The order sets the priority: disabled beats pressed, and pressed beats hovered.
  if (!b.interactable || !e.interactable) return b.disabledColor;
  if (pressed_.get() == &b) return b.pressedColor;
  if (hovered_.get() == &b) return b.highlightedColor;
  return b.normalColor;
}

TextureHandle UiSystem::rawTexture(const RawImage& r) {
  Texture& t = textures_[&r];
  t.seen = true;
  // Both pointer and version are compared, since a new buffer can reuse the address of a freed
  // one.
  if (t.pixels == r.pixels.get() && t.version == r.pixelsVersion) return t.handle;
  render_.destroyTexture(t.handle);
  // The new entry keeps seen set, or appendDraws would free the texture in the same frame. The
  // handle stays 0 when there are no pixels.
  t = {r.pixels.get(), r.pixelsVersion, 0, true};
  if (r.pixels && !r.pixels->empty())
    t.handle = render_.createTexture(r.pixels->width, r.pixels->height, r.pixels->rgba);
  return t.handle;
}

// Draws the track, the filled part over it, then the knob. In a 300 x 40 rectangle the track is 14
// high, and at t = 0.5 the knob starts at x + 130. The knob's centre follows t, so at either end
// half of it hangs over the track.
void UiSystem::appendSlider(const Element& e, const Slider& s, std::vector<UiItem>& out) const {
  const glm::vec4 r = e.rect;
  const float trackH = std::max(8.0f, r.w * 0.35f);
  const float knob = r.w;
  const float t = s.normalized();
  const float dim = s.interactable && e.interactable ? 1.0f : 0.5f;
  const glm::vec2 trackPos(r.x, r.y + (r.w - trackH) * 0.5f);
  out.push_back(UiRect{.position = trackPos,
                       .size = {r.z, trackH},
                       .colour = {0.86f, 0.87f, 0.92f, 1.0f},
                       .cornerRadius = trackH * 0.5f,
                       .opacity = e.opacity * dim});
  out.push_back(UiRect{.position = trackPos,
                       .size = {r.z, trackH},
                       .colour = {0.36f, 0.62f, 0.96f, 1.0f},
                       .cornerRadius = trackH * 0.5f,
                       .fill = FillMethod::Horizontal,
                       .fillAmount = t,
                       .opacity = e.opacity * dim});
  out.push_back(UiRect{.position = {r.x + t * r.z - knob * 0.5f, r.y},
                       .size = {knob, knob},
                       .colour = {1.0f, 1.0f, 1.0f, 1.0f},
                       .cornerRadius = knob * 0.5f,
                       .opacity = e.opacity * dim,
                       .outlineWidth = 4.0f,
                       .outlineColour = {0.36f, 0.62f, 0.96f, 1.0f}});
}

void UiSystem::appendElement(const Element& e, std::vector<UiItem>& out) {
  const Object& o = *e.object;
  const glm::vec2 pos(e.rect.x, e.rect.y), size(e.rect.z, e.rect.w);
  if (auto* img = enabledOn<UiImage>(o)) {
    // insert reports true the first time a name is added, so each sprite name is logged once per
    // system.
    if (!img->sprite.empty() && unsupportedSprites_.insert(img->sprite.name).second)
      log("Image on " + o.path() + ": sprite \"" + img->sprite.name +
          "\" is not drawn (colour only)");
    glm::vec4 colour = img->color;
    // The tint multiplies the image's own colour, so a white normal colour leaves it unchanged.
    if (auto* b = enabledOn<Button>(o)) colour *= buttonTint(e, *b);
    out.push_back(UiRect{.position = pos,
                         .size = size,
                         .colour = colour,
                         .cornerRadius = img->cornerRadius,
                         .fill = fillOf(*img),
                         .fillAmount = std::clamp(img->fillAmount, 0.0f, 1.0f),
                         .opacity = e.opacity});
  }
  if (auto* raw = enabledOn<RawImage>(o)) {
    out.push_back(UiRect{.position = pos,
                         .size = size,
                         .colour = raw->color,
                         .texture = rawTexture(*raw),
                         .opacity = e.opacity});
  }
  // The slider goes over the object's own images, and its text over both.
  if (auto* s = enabledOn<Slider>(o)) appendSlider(e, *s, out);
  if (auto* t = enabledOn<Text>(o); t && !t->text.empty()) {
    UiText item(t->text, pos, size, t->fontSize, t->color);
    item.horizontal = alignOf(t->alignment);
    item.bold = t->bold;
    item.opacity = e.opacity;
    if (t->outline > 0.0f) {
      item.outline = t->outline;
      item.outlineColour = t->outlineColor;
    }
    out.push_back(std::move(item));
  }
}

void UiSystem::appendDraws(std::vector<UiItem>& out) {
  layout();
  // Clears the marks that rawTexture sets while drawing; whatever stays unmarked is freed below.
  // An image faded to zero opacity counts as hidden and is uploaded again when it returns.
  for (auto& [raw, t] : textures_) t.seen = false;
  for (const Element& e : elements_)
    if (e.opacity > 0.0f) appendElement(e, out);
  // Textures of raw images that are gone or hidden are freed.
  std::erase_if(textures_, [this](auto& kv) {
    if (kv.second.seen) return false;
    // The map key may point to a component that no longer exists, so it is not dereferenced here.
    render_.destroyTexture(kv.second.handle);
    return true;
  });
  // Added after all elements so that no panel covers the ring; the joystick goes on top of that.
  appendFocusRing(out);
  if (wantsJoystick()) joystick_.appendDraw(out);
}

}  // namespace engine
