/*
 * Merges keyboard, gamepad, pointer, touch and script input into one state that the game polls.
 * Feeds record raw device state, and refresh() derives each game key's held state and edges from
 * that state and the key's binding. Edges, drags and deltas gather until beginFrame() clears them,
 * so it must run before the frame's events are fed in. Injected taps and clicks are remembered and
 * released by the next beginFrame(). Axis values from the separate sources persist between frames
 * and are summed when read.
 */
#include "engine/services/InputService.h"

#include <algorithm>
#include <utility>

#include "engine/services/InputBindings.h"
#include "engine/services/UiScale.h"

namespace engine {
namespace {

// Must follow the order of enum Key, because keyName and keyFromName convert between position and
// enum value. The names also form the settings keys used by InputBindings.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "Left",
    "Right",
    "Up",
    "Down",
    "W",
    "A",
    "S",
    "D",
    "LeftShift",
    "Space",
    "Enter",
    "F",
    "I",
    "O",
    "Back",
    "F11",
    "F12",
    "Tab",
    "Interact",
    "Pause",
    "Brake",
    "Reset",
    "Ascend",
    "Descend",
    "HeadLight",
    "IndicatorLeft",
    "IndicatorRight"};

// The position is the column in sources_. Columns 0 and 1 are clamped movement axes; 2 and 3 are
// unbounded look axes, which is why the code below compares the index with 2.
constexpr std::array<std::string_view, 4> kAxisNames{"Horizontal", "Vertical", "mouseX", "mouseY"};

std::size_t at(Key k) { return static_cast<std::size_t>(k); }

}  // namespace

std::string_view keyName(Key key) { return key == Key::Count ? "" : kKeyNames[at(key)]; }

std::optional<Key> keyFromName(std::string_view name) {
  // Handled apart because the table holds only "Back" for this key.
  if (name == "Escape") return Key::Back;
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

InputService::InputService()
    : bindings_(std::make_unique<InputBindings>()),
      scancodes_(scancode::Count, false),
      scancodesDown_(scancode::Count, false) {}

// Defined here, where InputBindings is a complete type, since the unique_ptr in the header needs
// that to delete it.
InputService::~InputService() = default;

// Clears the old edges first and releases taps afterwards. The release therefore leaves its up
// edge in the new frame: a key tapped in frame N reads as held and down in N, then as up in N + 1.
// Clearing last would erase that edge.
void InputService::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  focusLost_ = false;
  std::fill(scancodesDown_.begin(), scancodesDown_.end(), false);
  padButtonsDown_.fill(false);
  for (std::size_t i = 0; i < tapped_.size(); ++i) {
    if (tapped_[i]) setKey(static_cast<Key>(i), false);
  }
  tapped_.fill(false);
  // The list is emptied before the releases run, so each tap is released once.
  const std::vector<int> taps = std::exchange(tappedScancodes_, {});
  for (int s : taps) setScancode(s, false);
  const std::vector<int> padTaps = std::exchange(tappedPadButtons_, {});
  for (int b : padTaps) setPadButton(b, false);
  buttonsDown_.fill(false);
  buttonsUp_.fill(false);
  if (clickPending_) {
    clickPending_ = false;
    setMouseButton(0, false);
  }
  mouseDeltaPixels_ = glm::vec2(0.0f);
  lookDrag_ = glm::vec2(0.0f);
  // Ended touches have been visible for their frame and go now. The rest become Stationary until a
  // move arrives, which also ends the Began phase.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = glm::vec2(0.0f);
  }
}

void InputService::setCanvas(glm::ivec2 pixels, float uiScale) {
  // A window reported as 0 x 0 is treated as 1 x 1, so conversions never receive a zero size.
  canvasPixels_ = glm::max(pixels, glm::ivec2(1));
  uiScale_ = uiScale;
}

glm::vec2 InputService::toReference(glm::vec2 pixels) const {
  return UiScale::toReference(pixels, canvasPixels_, uiScale_);
}

int InputService::axisIndex(std::string_view name) {
  for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
    if (kAxisNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Reads game keys, not scancodes, so rebinding A or Left moves the axis too. Two keys for one
// direction count once, and opposite directions cancel: D with Right gives 1, D with A gives 0.
float InputService::keyboardAxis(int axis) const {
  auto either = [this](Key a, Key b) { return held_[at(a)] || held_[at(b)] ? 1.0f : 0.0f; };
  if (axis == 0) return either(Key::D, Key::Right) - either(Key::A, Key::Left);
  if (axis == 1) return either(Key::W, Key::Up) - either(Key::S, Key::Down);
  return 0.0f;
}

// Movement is summed and then clamped: a held D (1) plus a stick at 0.5 gives 1. Look stays
// unclamped: a 10 pixel drag to the right at sensitivity 0.02 adds 0.2.
float InputService::axis(std::string_view name) const {
  const int i = axisIndex(name);
  if (i < 0) return 0.0f;
  float v = keyboardAxis(i);
  for (const auto& source : sources_) v += source[static_cast<std::size_t>(i)];
  if (i >= 2) {
    const glm::vec2 drag = lookDrag_ * lookSensitivity_;
    // Screen y grows downward; dragging up looks up.
    return v + (i == 2 ? drag.x : -drag.y);
  }
  return std::clamp(v, -1.0f, 1.0f);
}

float InputService::analogAxis(std::string_view name) const {
  const int i = axisIndex(name);
  if (i < 0 || i >= 2) return 0.0f;
  float v = 0.0f;
  for (const auto& source : sources_) v += source[static_cast<std::size_t>(i)];
  return std::clamp(v, -1.0f, 1.0f);
}

// Returns the value as it was fed in, without clamping or adding the other sources.
float InputService::sourceAxis(AxisSource source, std::string_view name) const {
  const int i = axisIndex(name);
  if (i < 0 || source == AxisSource::Count) return 0.0f;
  return sources_[static_cast<std::size_t>(source)][static_cast<std::size_t>(i)];
}

bool InputService::key(Key k) const { return k != Key::Count && held_[at(k)]; }
bool InputService::keyDown(Key k) const { return k != Key::Count && down_[at(k)]; }
bool InputService::keyUp(Key k) const { return k != Key::Count && up_[at(k)]; }

glm::vec2 InputService::mousePosition() const { return toReference(mousePixels_); }
glm::vec2 InputService::mouseDelta() const { return toReference(mouseDeltaPixels_); }

bool InputService::mouseButton(int b) const {
  return b >= 0 && b < kButtons && buttons_[static_cast<std::size_t>(b)];
}
bool InputService::mouseButtonDown(int b) const {
  return b >= 0 && b < kButtons && buttonsDown_[static_cast<std::size_t>(b)];
}
bool InputService::mouseButtonUp(int b) const {
  return b >= 0 && b < kButtons && buttonsUp_[static_cast<std::size_t>(b)];
}

// A game key is held if it is set directly or any bound scancode or button is held. Edges come
// only from a change of that combined state: with E held, pressing Space gives Interact no second
// down edge, and releasing E keeps it held until Space is up too. Codes are indexed unchecked,
// relying on the filtering in InputBindings::set.
void InputService::refresh(Key k) {
  const Binding& b = bindings_->of(k);
  bool now = direct_[at(k)];
  for (int s : b.scancodes) now = now || scancodes_[static_cast<std::size_t>(s)];
  for (int p : b.padButtons) now = now || padButtons_[static_cast<std::size_t>(p)];
  if (held_[at(k)] == now) return;
  held_[at(k)] = now;
  (now ? down_ : up_)[at(k)] = true;
}

// Changes only the direct flag, so releasing it leaves the key held while a bound scancode or
// button is still down.
void InputService::setKey(Key k, bool down) {
  if (k == Key::Count) return;
  direct_[at(k)] = down;
  refresh(k);
}

void InputService::setScancode(int s, bool down) {
  if (s <= 0 || s >= scancode::Count) return;
  // Repeated down reports for a key already held do not mark it as newly pressed.
  if (down && !scancodes_[static_cast<std::size_t>(s)])
    scancodesDown_[static_cast<std::size_t>(s)] = true;
  // Stored before the loop, since refresh() reads this array to work out every game key bound to
  // the scancode.
  scancodes_[static_cast<std::size_t>(s)] = down;
  for (std::size_t i = 0; i < at(Key::Count); ++i)
    if (bindings_->hasScancode(static_cast<Key>(i), s)) refresh(static_cast<Key>(i));
}

void InputService::pressScancode(int s) {
  if (s <= 0 || s >= scancode::Count) return;
  setScancode(s, true);
  tappedScancodes_.push_back(s);
}

bool InputService::scancodeHeld(int s) const {
  return s > 0 && s < scancode::Count && scancodes_[static_cast<std::size_t>(s)];
}

bool InputService::scancodeWentDown(int s) const {
  return s > 0 && s < scancode::Count && scancodesDown_[static_cast<std::size_t>(s)];
}

bool InputService::padButtonWentDown(int b) const {
  return b >= 0 && b < padbutton::Count && padButtonsDown_[static_cast<std::size_t>(b)];
}

bool InputService::padButtonHeld(int b) const {
  return b >= 0 && b < padbutton::Count && padButtons_[static_cast<std::size_t>(b)];
}

// Works as setScancode does, on the button arrays; the edge must be tested before the held state
// is overwritten.
void InputService::setPadButton(int b, bool down) {
  if (b < 0 || b >= padbutton::Count) return;
  if (down && !padButtons_[static_cast<std::size_t>(b)])
    padButtonsDown_[static_cast<std::size_t>(b)] = true;
  padButtons_[static_cast<std::size_t>(b)] = down;
  for (std::size_t i = 0; i < at(Key::Count); ++i)
    if (bindings_->hasPadButton(static_cast<Key>(i), b)) refresh(static_cast<Key>(i));
}

// Refreshing at once can itself produce an edge: binding a key to a scancode that is already held
// makes it go down this frame.
void InputService::setBinding(Key k, const Binding& binding) {
  bindings_->set(k, binding);
  refresh(k);
}

void InputService::loadBindings(SettingsStore& store) {
  bindings_->load(store);
  for (std::size_t i = 0; i < at(Key::Count); ++i) refresh(static_cast<Key>(i));
}

// Physical names win over game key names where both exist. "Space" is taken as the keyboard key
// and so also drives Interact, Brake and Ascend, while "Pause" matches no physical key and sets
// that game key alone.
bool InputService::setKey(std::string_view name, bool down) {
  if (const auto s = scancodeFromName(name)) {
    setScancode(*s, down);
    return true;
  }
  if (const auto b = padButtonFromName(name)) {
    setPadButton(*b, down);
    return true;
  }
  const auto k = keyFromName(name);
  if (!k) return false;
  setKey(*k, down);
  return true;
}

// Flags the key for release by the next beginFrame(); tapping it twice in a frame is the same as
// once.
void InputService::pressKey(Key k) {
  if (k == Key::Count) return;
  setKey(k, true);
  tapped_[at(k)] = true;
}

bool InputService::pressKey(std::string_view name) {
  if (const auto s = scancodeFromName(name)) {
    pressScancode(*s);
    return true;
  }
  // Gamepad taps are queued by button number, so their release goes through setPadButton and
  // reaches every game key bound to the button.
  if (const auto b = padButtonFromName(name)) {
    setPadButton(*b, true);
    tappedPadButtons_.push_back(*b);
    return true;
  }
  const auto k = keyFromName(name);
  if (!k) return false;
  pressKey(*k);
  return true;
}

void InputService::setAxis(std::string_view name, float value) {
  setAxisSource(AxisSource::Script, name, value);
}

// Overwrites the source's previous value, which then stays until the next call, so a stick must
// report its return to 0.
void InputService::setAxisSource(AxisSource source, std::string_view name, float value) {
  const int i = axisIndex(name);
  if (i < 0 || source == AxisSource::Count) return;
  sources_[static_cast<std::size_t>(source)][static_cast<std::size_t>(i)] = value;
}

void InputService::setMousePixels(glm::vec2 pixels) {
  const glm::vec2 delta = pixels - mousePixels_;
  // Several moves in one frame add up, while the position keeps only the latest.
  mouseDeltaPixels_ += delta;
  if (mouseLookDrag_) lookDrag_ += toReference(delta);
  mousePixels_ = pixels;
}

// Whether a left-button drag looks is decided at the press, from the pointer's position then: with
// the default limit of 960, a press at x = 1200 looks and one at x = 400 does not. The position
// must therefore be fed before the button.
void InputService::setMouseButton(int b, bool down) {
  if (b < 0 || b >= kButtons) return;
  const auto i = static_cast<std::size_t>(b);
  // A repeated report of the same state leaves the edges and the look-drag choice alone.
  if (buttons_[i] == down) return;
  buttons_[i] = down;
  (down ? buttonsDown_ : buttonsUp_)[i] = true;
  // The right button looks from anywhere; the left one only right of the joystick's half.
  mouseLookDrag_ =
      buttons_[1] || (buttons_[0] && (down ? mousePosition().x >= lookDragMinX_ : mouseLookDrag_));
}

// Moves the pointer first, so the press is judged at the clicked position.
void InputService::click(glm::vec2 reference) {
  setMousePixels(UiScale::toPixels(reference, canvasPixels_, uiScale_));
  setMouseButton(0, true);
  clickPending_ = true;
}

void InputService::touchBegan(std::int64_t id, glm::vec2 pixels) {
  const glm::vec2 p = toReference(pixels);
  // Drops an earlier touch with the same id, such as one that ended this frame, so later moves
  // match a single entry.
  std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
  touches_.push_back({.id = id, .position = p, .phase = TouchPhase::Began, .start = p});
}

void InputService::touchMoved(std::int64_t id, glm::vec2 pixels) {
  for (Touch& t : touches_) {
    if (t.id != id || t.phase == TouchPhase::Ended) continue;
    const glm::vec2 p = toReference(pixels);
    // Judged by where the touch started, so a finger that began on the joystick side does not
    // start looking when it crosses the limit. A drag from x = 1200 to 1250 adds 50, which reads
    // as 1.0 on mouseX at the default sensitivity.
    if (t.start.x >= lookDragMinX_) lookDrag_ += p - t.position;
    t.delta += p - t.position;
    t.position = p;
    // A touch that moves in its first frame stays Began, so the game still sees it start; the
    // movement shows in delta.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  }
}

// The last movement goes into delta but not into the look drag. The entry stays in the list as
// Ended until beginFrame() removes it.
void InputService::touchEnded(std::int64_t id, glm::vec2 pixels) {
  for (Touch& t : touches_) {
    if (t.id != id) continue;
    const glm::vec2 p = toReference(pixels);
    t.delta += p - t.position;
    t.position = p;
    t.phase = TouchPhase::Ended;
  }
}

}  // namespace engine
