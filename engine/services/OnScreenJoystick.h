#pragma once
// The on-screen joystick of touch play: it appears where a press (touch or left mouse
// button) begins on the left half of the screen, and while held feeds the
// "Horizontal" and "Vertical" axes through AxisSource::Joystick.

#include <cstdint>
#include <vector>

#include "engine/services/InputService.h"
#include "engine/services/RenderService.h"

namespace engine {

class OnScreenJoystick {
 public:
  /// Radius of the ring in reference pixels: a knob this far from the centre gives 1.
  explicit OnScreenJoystick(float radius = 140.0f) : radius_(radius) {}

  /// Reads this frame's pointers and writes the axes; `canvas` is the canvas size in
  /// reference pixels (UiScale::canvasSize). Call after the frame's events are in.
  void update(InputService& input, glm::vec2 canvas);
  /// Appends the ring and the knob while active; nothing otherwise.
  void appendDraw(std::vector<UiItem>& ui) const;

  bool active() const { return active_; }
  /// Where the press began, reference pixels.
  glm::vec2 centre() const { return centre_; }
  /// Axis values now, each -1..1, the vector's length at most 1 (+y is up).
  glm::vec2 value() const { return value_; }

 private:
  // Pointer id of a touch, or kMouse for the mouse.
  static constexpr std::int64_t kMouse = -1;
  bool findPointer(const InputService& input, glm::vec2& position, bool& ended) const;
  void release(InputService& input);

  float radius_;
  bool active_ = false;
  std::int64_t pointer_ = kMouse;
  glm::vec2 centre_{0.0f}, knob_{0.0f}, value_{0.0f};
};

}  // namespace engine
