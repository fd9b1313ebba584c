#pragma once
// The UI toolkit's runtime: lays out every canvas, turns pointer presses into button
// clicks and slider drags, runs the on-screen joystick, and hands the renderer the UI
// items to draw over the world.
//
// Layout: the reference layout (1920 x 1080) scaled to fit the picture, times the UI
// scale; the canvas then covers the whole picture (UiScale). Canvases draw by sorting
// order (higher on top), elements in hierarchy order within a canvas (later on top).
// A press goes to the topmost element that takes presses (an Image with raycastTarget,
// a RawImage, a Button or a Slider) under the pointer; it reaches the nearest Button or
// Slider on that element or above it, when that one is interactable and no CanvasGroup
// above it says otherwise. A button clicks when the press begins (mouse, touch, or an
// input script's click, which uses the same test).
//
// Keys and the gamepad reach the same buttons through a focus (FocusNavigator): it moves
// over the controls a press at their centre would reach, above the topmost panel (an
// element that covers the whole canvas and takes presses), and is drawn as a ring. It
// runs while such a panel is up, and at all times in scenes without an object tagged
// "Player" (menus); in play the keys belong to the game.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/components/ui/FocusNavigator.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/services/OnScreenJoystick.h"
#include "engine/services/RenderService.h"

namespace engine {

class World;
class Object;
class Component;
class Canvas;
class Button;
class Slider;
class InputService;
class RawImage;
class Text;
struct Image;

class UiSystem : public System {
 public:
  /// Lays out for `render`'s picture size and reads `input` (may be null: no pointer).
  /// Both must outlive this system; adds itself to `world`.
  UiSystem(World& world, RenderService& render, InputService* input);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The UI scale setting, clamped to 0.25..4.
  void setUiScale(float scale);
  float uiScale() const { return uiScale_; }
  /// The canvas in reference pixels (at least 1920 x 1080 at UI scale 1).
  glm::vec2 canvasSize() const;

  /// Step 1 of the frame: layout, then this frame's presses, drags and the joystick.
  void beginFrame() override;
  /// Lays out again and appends this frame's UI items (RenderSystem calls this).
  void appendDraws(std::vector<UiItem>& out);

  /// The object's rectangle as laid out now: top-left corner and size in reference
  /// pixels; nothing when the object is not on an enabled canvas or not active.
  std::optional<glm::vec4> rectOf(const Object& o);
  /// The Button or Slider that a press at `point` (reference pixels) would reach, or
  /// nullptr when nothing interactable is there (or something above blocks it).
  Component* targetAt(glm::vec2 point);
  /// Presses at `point` now, as a mouse press would; true when a button or slider took it.
  bool pressAt(glm::vec2 point);

  /// True when the focus navigation took this frame's keys (a panel is up, or a menu).
  bool navigating() const { return navigating_; }
  /// The control the keys and gamepad act on now, or nullptr.
  Component* focused() const { return navigating_ ? focus_.focused() : nullptr; }

  /// Shows the on-screen joystick on presses that miss the UI (on by default; it only
  /// runs in scenes with an object tagged "Player").
  void setJoystickEnabled(bool on) { joystickEnabled_ = on; }
  const OnScreenJoystick& joystick() const { return joystick_; }

 private:
  struct Element {
    Object* object;
    glm::vec4 rect;  // x, y (top-left origin), width, height; reference pixels
    float opacity;
    bool interactable;  // every CanvasGroup above allows presses
    bool blocks;        // every CanvasGroup above blocks raycasts
  };
  struct Texture {
    const Image* pixels = nullptr;
    int version = -1;
    TextureHandle handle = 0;
    bool seen = false;
  };
  void layout();
  void layoutChildren(Object& o, glm::vec4 parentUp, float opacity, bool interactable, bool blocks);
  bool takesPresses(const Object& o) const;
  void appendElement(const Element& e, std::vector<UiItem>& out);
  void appendSlider(const Element& e, const Slider& s, std::vector<UiItem>& out) const;
  glm::vec4 buttonTint(const Element& e, const Button& b) const;
  TextureHandle rawTexture(const RawImage& r);
  void dragSlider(Slider& s, glm::vec2 point);
  void handlePointer();
  bool wantsJoystick() const;
  void navigate();
  int topPanel() const;
  void appendFocusRing(std::vector<UiItem>& out) const;

  World& world_;
  RenderService& render_;
  InputService* input_;
  float uiScale_ = 1.0f;
  glm::vec2 canvas_{1920.0f, 1080.0f};
  std::vector<Element> elements_;
  std::vector<Canvas*> canvases_;  ///< layout's outermost canvases, kept between frames
  Handle<Component> pressed_;      // the button or slider held since its press
  Handle<Component> hovered_;
  bool pointerOnUi_ = false;
  bool joystickEnabled_ = true;
  FocusNavigator focus_;
  bool navigating_ = false;
  OnScreenJoystick joystick_;
  std::unordered_map<const RawImage*, Texture> textures_;
  std::set<std::string> unsupportedSprites_;
};

}  // namespace engine
