#pragma once
// Input as a service: one state that the devices (SDL backend) and the headless runner's
// scripts both write, and that the game reads.
//
// Index:
//   Key, keyName, keyFromName    the keys the game asks about
//   Touch                        a finger on the screen
//   InputService                 queries (axes, keys, pointer, touches) and feeds
//
// Keys are the game's actions: each one is driven by the keyboard keys (scancodes) and
// gamepad buttons of its binding (InputBindings), by scripts, or by setKey() directly.
//
// Frame cycle: the main loop calls beginFrame() once a frame before pumping events;
// "down" and "up" edges then hold for that whole frame.
//
// Axes: "Horizontal" and "Vertical" (-1..1) are the sum, clamped, of the keyboard
// (A/D and Left/Right; S/W and Down/Up), the game controller's left stick, the
// on-screen joystick and a scripted value. "mouseX" and "mouseY" are look input: the
// drag of the pointer this frame times the look sensitivity (plus the controller's
// right stick and a scripted value). Positions are in reference pixels (1920 x 1080
// layout, see UiScale) unless the name says pixels.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key {
  Left,
  Right,
  Up,
  Down,
  W,
  A,
  S,
  D,
  LeftShift,
  Space,
  Enter,
  F,
  I,
  O,
  /// Escape on a keyboard, B or Back on a controller, the phone's back button.
  Back,
  F11,
  F12,
  /// Moves the UI focus to the next button (with Shift: the previous one).
  Tab,
  /// Presses the shown action button, or the focused button of a panel.
  Interact,
  /// Pauses and resumes the game.
  Pause,
  /// Vehicles: the rear (hand) brake.
  Brake,
  /// Vehicles: back on the wheels where it stands.
  Reset,
  /// The helicopter: climb and sink.
  Ascend,
  Descend,
  /// The truck's head light and indicators (each press switches).
  HeadLight,
  IndicatorLeft,
  IndicatorRight,
  Count
};

/// The key's name as scripts write it ("LeftShift", "Space", "Back", "F12", "W" ...).
std::string_view keyName(Key key);
/// The key for a name; "Escape" also names Back. Nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  std::int64_t id = 0;
  /// Reference pixels.
  glm::vec2 position{0.0f};
  /// Movement this frame, reference pixels.
  glm::vec2 delta{0.0f};
  TouchPhase phase = TouchPhase::Began;
  /// Where the touch began, reference pixels.
  glm::vec2 start{0.0f};
};

/// Who feeds an axis; each source keeps its own value and the axis adds them.
enum class AxisSource { Controller, Joystick, Script, Count };

struct Binding;
class InputBindings;
class SettingsStore;

class InputService {
 public:
  InputService();
  ~InputService();
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  // ---- frame cycle ----
  /// Starts a frame: clears this frame's edges, drags and ended touches, and releases
  /// keys and clicks injected with pressKey() / click() in the previous frame.
  void beginFrame();
  /// The picture size and UI scale, for converting pixels to reference pixels.
  void setCanvas(glm::ivec2 pixels, float uiScale);

  // ---- queries ----
  /// The value of a named axis: "Horizontal", "Vertical" (-1..1), "mouseX", "mouseY"
  /// (unbounded look input); 0 for any other name.
  float axis(std::string_view name) const;
  /// "Horizontal" or "Vertical" from the analog sources alone (controller stick, on-screen
  /// joystick, scripts), without the keyboard's part; -1..1.
  float analogAxis(std::string_view name) const;
  /// One source's own value for "Horizontal" or "Vertical" (e.g. the controller's stick).
  float sourceAxis(AxisSource source, std::string_view name) const;
  /// Held now.
  bool key(Key k) const;
  /// Went down this frame.
  bool keyDown(Key k) const;
  /// Went up this frame.
  bool keyUp(Key k) const;
  /// The pointer in reference pixels.
  glm::vec2 mousePosition() const;
  /// The pointer in picture pixels (top-left origin).
  glm::vec2 mousePixels() const { return mousePixels_; }
  /// Button 0 left, 1 right, 2 middle: held, pressed this frame, released this frame.
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  /// Pointer movement this frame in reference pixels.
  glm::vec2 mouseDelta() const;
  /// True in the frame after the window lost focus (the game pauses then).
  bool focusLost() const { return focusLost_; }
  /// Touches this frame (ended ones stay until the next beginFrame()).
  const std::vector<Touch>& touches() const { return touches_; }

  // ---- feeds: device backends and scripts ----
  void setKey(Key k, bool down);
  /// A physical key by name ("Enter", "Escape", "E": see scancodeName; "PadA", "PadStart":
  /// see padButtonName), as the keyboard or gamepad
  /// would press it, so every key bound to it follows; otherwise a game key by name
  /// ("Back", "Interact", "Pause"). False (and nothing changes) for an unknown name.
  bool setKey(std::string_view name, bool down);
  /// A tap of a named key as setKey(name) takes it: down now, released at the next
  /// beginFrame(). False for an unknown name.
  bool pressKey(std::string_view name);
  void pressKey(Key k);
  /// A physical keyboard key (scancode) went down or up: drives every key bound to it.
  /// Scancodes out of range are ignored.
  void setScancode(int scancode, bool down);
  /// A tap of a physical key: down now, released at the next beginFrame().
  void pressScancode(int scancode);
  /// A gamepad button (numbered as in InputBindings) went down or up.
  void setPadButton(int button, bool down);
  /// The physical key held now.
  bool scancodeHeld(int scancode) const;
  /// The gamepad button held now.
  bool padButtonHeld(int button) const;
  /// The physical key or gamepad button went down this frame (also when it went up first,
  /// as a tap released at the frame's start and pressed again does).
  bool scancodeWentDown(int scancode) const;
  bool padButtonWentDown(int button) const;
  /// Held through setKey(Key) or a game key's name, not through its binding.
  bool keySetDirectly(Key k) const { return k != Key::Count && direct_[static_cast<int>(k)]; }

  // ---- bindings ----
  const InputBindings& bindings() const { return *bindings_; }
  /// Rebinds a key now (held states follow the new binding); saving is the caller's.
  void setBinding(Key k, const Binding& binding);
  /// Reads the stored bindings (see InputBindings).
  void loadBindings(SettingsStore& store);

  /// The window lost focus: focusLost() holds until the next beginFrame().
  void noteFocusLost() { focusLost_ = true; }
  /// A scripted axis value, kept until changed ("Horizontal", "Vertical", "mouseX", "mouseY").
  void setAxis(std::string_view name, float value);
  /// One source's value for an axis; unknown axis names are ignored.
  void setAxisSource(AxisSource source, std::string_view name, float value);
  /// Pointer position in picture pixels; movement while a button is held is a look drag.
  void setMousePixels(glm::vec2 pixels);
  void setMouseButton(int button, bool down);
  /// A scripted click at a reference position: moves the pointer there and presses
  /// button 0, released at the next beginFrame().
  void click(glm::vec2 reference);
  void touchBegan(std::int64_t id, glm::vec2 pixels);
  void touchMoved(std::int64_t id, glm::vec2 pixels);
  void touchEnded(std::int64_t id, glm::vec2 pixels);
  /// Look input per reference pixel dragged (default 0.02).
  void setLookSensitivity(float perReferencePixel) { lookSensitivity_ = perReferencePixel; }
  /// Drags that begin left of this reference x do not look (the joystick owns them);
  /// 0 lets every drag look (default: half the reference width).
  void setLookDragMinX(float referenceX) { lookDragMinX_ = referenceX; }

 private:
  static constexpr int kKeys = static_cast<int>(Key::Count);
  static constexpr int kButtons = 3;
  static constexpr int kAxes = 4;  // Horizontal, Vertical, mouseX, mouseY
  static int axisIndex(std::string_view name);
  float keyboardAxis(int axis) const;
  void refresh(Key k);
  glm::vec2 toReference(glm::vec2 pixels) const;

  std::array<bool, kKeys> held_{}, down_{}, up_{}, tapped_{}, direct_{};
  std::unique_ptr<InputBindings> bindings_;
  std::vector<bool> scancodes_, scancodesDown_;
  std::array<bool, 21> padButtons_{}, padButtonsDown_{};
  std::vector<int> tappedScancodes_, tappedPadButtons_;
  std::array<bool, kButtons> buttons_{}, buttonsDown_{}, buttonsUp_{};
  bool clickPending_ = false;
  bool focusLost_ = false;
  glm::vec2 mousePixels_{0.0f};
  glm::vec2 mouseDeltaPixels_{0.0f};
  // Look drag this frame, reference pixels.
  glm::vec2 lookDrag_{0.0f};
  bool mouseLookDrag_ = false;
  std::array<std::array<float, kAxes>, static_cast<int>(AxisSource::Count)> sources_{};
  std::vector<Touch> touches_;
  glm::ivec2 canvasPixels_{1920, 1080};
  float uiScale_ = 1.0f;
  float lookSensitivity_ = 0.02f;
  float lookDragMinX_ = 960.0f;
};

}  // namespace engine
