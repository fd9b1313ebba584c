/*
 * Turns one held pointer into a two-axis value. While idle, update() claims a new press; it then
 * looks the pointer up with findPointer() in the same call and either writes the clamped offset to
 * the axes or calls release(). appendDraw() shows the centre and knob that update() last stored.
 */
#include "engine/services/OnScreenJoystick.h"

namespace engine {

bool OnScreenJoystick::findPointer(const InputService& input, glm::vec2& position,
                                   bool& ended) const {
  if (pointer_ == kMouse) {
    position = input.mousePosition();
    ended = !input.mouseButton(0);
    return true;
  }
  for (const Touch& t : input.touches()) {
    if (t.id == pointer_) {
      position = t.position;
      ended = t.phase == TouchPhase::Ended;
      return true;
    }
  }
  // A touch missing from the list counts as ended in update(), so the stick cannot stay held.
  return false;
}

void OnScreenJoystick::release(InputService& input) {
  active_ = false;
  value_ = glm::vec2(0.0f);
  // update() writes no axes while idle, so the zeros must go out here.
  input.setAxisSource(AxisSource::Joystick, "Horizontal", 0.0f);
  input.setAxisSource(AxisSource::Joystick, "Vertical", 0.0f);
}

void OnScreenJoystick::update(InputService& input, glm::vec2 canvas) {
  const float half = canvas.x * 0.5f;
  if (!active_) {
    for (const Touch& t : input.touches()) {
      if (t.phase == TouchPhase::Began && t.start.x < half) {
        active_ = true;
        pointer_ = t.id;
        centre_ = t.start;
        break;
      }
    }
    // A touch claimed above wins over a mouse press in the same frame.
    if (!active_ && input.mouseButtonDown(0) && input.mousePosition().x < half) {
      active_ = true;
      pointer_ = kMouse;
      centre_ = input.mousePosition();
    }
    if (!active_) return;
  }
  glm::vec2 position;
  bool ended = false;
  if (!findPointer(input, position, ended) || ended) {
    release(input);
    return;
  }
  glm::vec2 offset = (position - centre_) / radius_;
  // Shorter offsets keep their strength, and a zero offset never reaches normalize. With radius
  // 140, a 70 pixel drag gives 0.5 and 280 gives 1.
  if (glm::length(offset) > 1.0f) offset = glm::normalize(offset);
  knob_ = centre_ + offset * radius_;
  // Screen y grows downward, so it is negated to make up positive.
  value_ = {offset.x, -offset.y};
  input.setAxisSource(AxisSource::Joystick, "Horizontal", value_.x);
  input.setAxisSource(AxisSource::Joystick, "Vertical", value_.y);
}

void OnScreenJoystick::appendDraw(std::vector<UiItem>& ui) const {
  if (!active_) return;
  const float knob = radius_ * 0.45f;
  ui.push_back(UiRect{.position = centre_ - radius_,
                      .size = glm::vec2(radius_ * 2.0f),
                      .colour = {1.0f, 1.0f, 1.0f, 0.25f},
                      .cornerRadius = radius_,
                      .outlineWidth = 5.0f,
                      .outlineColour = {1.0f, 1.0f, 1.0f, 0.7f}});
  ui.push_back(UiRect{.position = knob_ - knob,
                      .size = glm::vec2(knob * 2.0f),
                      .colour = {1.0f, 1.0f, 1.0f, 0.85f},
                      .cornerRadius = knob});
}

}  // namespace engine
