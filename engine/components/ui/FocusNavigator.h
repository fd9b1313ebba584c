#pragma once
// Moves a keyboard and gamepad focus over the buttons and sliders a player can reach.
//
// The UI system hands it, each frame, the controls that a press at their centre would
// reach (so nothing hidden or covered) on the topmost panel, in hierarchy order. Tab
// moves to the next one and Shift+Tab to the previous one (wrapping); the arrows, the
// d-pad and the gamepad's left stick move to the nearest control in that direction;
// Interact (Enter, Space, E, gamepad A) presses the focused button. On a focused
// slider Left and Right move its value by a tenth of its range.
//
// The focus stays on its control while that control is offered; when it goes (its
// panel closed), the focus returns to the control last focused on the panel now on top,
// or else to that panel's first control.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class InputService;
class Object;

class FocusNavigator {
 public:
  struct Target {
    Component* control;  // a Button or a Slider
    glm::vec4 rect;      // top-left corner and size, reference pixels
  };
  enum class Move { None, Next, Previous, Left, Right, Up, Down };

  /// One frame: keeps or restores the focus among `targets` (the controls of the panel
  /// `scope`, which may be null for the canvas itself), then applies this frame's
  /// navigation keys from `input`. Returns the control that Interact pressed, if any.
  Component* update(const std::vector<Target>& targets, const Object* scope, InputService& input);
  /// Forgets the focus (no panel takes keys this frame).
  void clear();
  /// The focused control, or nullptr.
  Component* focused() const { return focused_.get(); }
  /// The navigation this frame's keys ask for (Tab, Shift+Tab, arrows, d-pad, stick).
  Move moveFrom(InputService& input);
  /// The control a move leads to from `from` (an index into targets); `from` itself
  /// when nothing lies that way.
  static std::size_t step(const std::vector<Target>& targets, std::size_t from, Move move);

 private:
  void restore(const std::vector<Target>& targets, const Object* scope);

  Handle<Component> focused_;
  // The last focused control of each panel, by the panel's handle (0 for none).
  std::unordered_map<std::uint64_t, Handle<Component>> lastOnScope_;
  glm::vec2 stickLatch_{0.0f};
};

}  // namespace engine
