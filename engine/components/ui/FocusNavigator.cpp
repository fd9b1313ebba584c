/*
 * Keeps one control focused for keyboard and gamepad, and turns a frame's input into a focus move,
 * a slider nudge or a button click. Each update first makes sure the focus is among the offered
 * targets, then reads one move and applies it. The outcome is remembered per panel, which is where
 * a lost focus is looked up later. The stick latches carry over between frames, so reading the
 * moves twice in one frame would swallow a stick push.
 */
#include "engine/components/ui/FocusNavigator.h"

#include <algorithm>
#include <limits>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Slider.h"
#include "engine/core/Object.h"
#include "engine/services/InputService.h"

namespace engine {
namespace {

glm::vec2 centre(glm::vec4 r) { return {r.x + r.z * 0.5f, r.y + r.w * 0.5f}; }

// Generation in the high 32 bits, slot index in the low ones: generation 2, slot 5 gives
// 0x200000005. A slot whose generation has changed therefore gets a new key.
std::uint64_t scopeKey(const Object* scope) {
  if (!scope) return 0;
  const Handle<Object> h(const_cast<Object*>(scope));
  return (std::uint64_t(h.slotGeneration()) << 32) | h.slotIndex();
}

// A stick edge: past 0.6 after being under 0.4, so a held stick moves once.
float stickEdge(float value, float& latch) {
  if (std::abs(value) < 0.4f) latch = 0.0f;
  if (latch != 0.0f || std::abs(value) < 0.6f) return 0.0f;
  latch = value;
  return value;
}

// In a 0..1 range a step takes 0.5 to 0.6. At the end of the range the clamp leaves the value
// unchanged, so the callback does not run.
void nudge(Slider& s, float direction) {
  const float before = s.value;
  s.setValue(s.value + direction * (s.maxValue - s.minValue) * 0.1f);
  if (s.value != before) s.onValueChanged.invoke();
}

}  // namespace

void FocusNavigator::clear() { focused_ = nullptr; }

FocusNavigator::Move FocusNavigator::moveFrom(InputService& in) {
  if (in.keyDown(Key::Tab)) return in.key(Key::LeftShift) ? Move::Previous : Move::Next;
  if (in.keyDown(Key::Left)) return Move::Left;
  if (in.keyDown(Key::Right)) return Move::Right;
  if (in.keyDown(Key::Up)) return Move::Up;
  if (in.keyDown(Key::Down)) return Move::Down;
  // Both axes are read before either is tested, so both latches stay current; on a diagonal push
  // the horizontal move wins.
  const float x = stickEdge(in.sourceAxis(AxisSource::Controller, "Horizontal"), stickLatch_.x);
  const float y = stickEdge(in.sourceAxis(AxisSource::Controller, "Vertical"), stickLatch_.y);
  if (x != 0.0f) return x < 0.0f ? Move::Left : Move::Right;
  if (y != 0.0f) return y > 0.0f ? Move::Up : Move::Down;
  return Move::None;
}

std::size_t FocusNavigator::step(const std::vector<Target>& targets, std::size_t from, Move move) {
  const std::size_t n = targets.size();
  if (n == 0 || from >= n) return from;
  if (move == Move::Next) return (from + 1) % n;
  // Adding n first keeps the unsigned index from going below zero: from 0 of 3 leads to 2.
  if (move == Move::Previous) return (from + n - 1) % n;
  glm::vec2 dir(0.0f);
  if (move == Move::Left) dir = {-1.0f, 0.0f};
  if (move == Move::Right) dir = {1.0f, 0.0f};
  if (move == Move::Up) dir = {0.0f, -1.0f};  // screen y grows downward
  if (move == Move::Down) dir = {0.0f, 1.0f};
  if (dir == glm::vec2(0.0f)) return from;
  const glm::vec2 here = centre(targets[from].rect);
  std::size_t best = from;
  float bestCost = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 d = centre(targets[i].rect) - here;
    const float along = glm::dot(d, dir);
    if (i == from || along <= 1.0f) continue;
    // Straight ahead beats off to the side: the sideways offset counts double.
    const float cost = along + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
    // Moving right, an offset of (100, 30) costs 160 and loses to (150, 0) at 150. On a tie the
    // earlier target stays.
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  return best;
}

void FocusNavigator::restore(const std::vector<Target>& targets, const Object* scope) {
  auto offered = [&](Component* c) {
    return c && std::any_of(targets.begin(), targets.end(),
                            [c](const Target& t) { return t.control == c; });
  };
  if (offered(focused_.get())) return;
  const auto last = lastOnScope_.find(scopeKey(scope));
  if (last != lastOnScope_.end() && offered(last->second.get())) focused_ = last->second;
  else focused_ = targets.empty() ? nullptr : targets.front().control;
}

Component* FocusNavigator::update(const std::vector<Target>& targets, const Object* scope,
                                  InputService& in) {
  restore(targets, scope);
  if (!focused_) return nullptr;
  // A focus that survived restore is one of the targets, so this search ends on a valid index.
  std::size_t at = 0;
  while (at < targets.size() && targets[at].control != focused_.get()) ++at;
  const Move move = moveFrom(in);
  auto* slider = dynamic_cast<Slider*>(focused_.get());
  if (slider && (move == Move::Left || move == Move::Right)) {
    if (slider->interactable) nudge(*slider, move == Move::Left ? -1.0f : 1.0f);
  } else if (move != Move::None) {
    focused_ = targets[step(targets, at, move)].control;
  }
  // Stored before the click below, so the panel remembers its button even if the click closes it.
  lastOnScope_[scopeKey(scope)] = focused_;
  auto* button = dynamic_cast<Button*>(focused_.get());
  if (button && in.keyDown(Key::Interact) && button->click()) return button;
  return nullptr;
}

}  // namespace engine
