#pragma once
// Which keyboard keys and gamepad buttons drive each game key (action).
//
// Keyboard keys are scancodes: the physical position of the key (USB usage numbers, the
// same on every layout), so "W" stays the key above "S" on any keyboard. Gamepad buttons
// are numbered A 0, B 1, X 2, Y 3, Back 4, Guide 5, Start 6, left stick 7, right stick 8,
// left shoulder 9, right shoulder 10, d-pad up 11, down 12, left 13, right 14.
//
// A binding is stored in the settings store as integers once it is changed:
// "bind.<Key>.key0".."key3" hold scancodes and "bind.<Key>.pad0", "pad1" gamepad buttons,
// -1 for an empty slot. A key with no stored binding keeps its default.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/services/InputService.h"

namespace engine {

class SettingsStore;

/// Physical keys the defaults use, by scancode.
namespace scancode {
inline constexpr int A = 4, D = 7, E = 8, F = 9, I = 12, L = 15, O = 18, P = 19, R = 21, S = 22;
inline constexpr int W = 26, X = 27, Z = 29;
inline constexpr int PageUp = 75, PageDown = 78, LeftControl = 224;
inline constexpr int Return = 40, Escape = 41, Tab = 43, Space = 44;
inline constexpr int F11 = 68, F12 = 69;
inline constexpr int Right = 79, Left = 80, Down = 81, Up = 82, KeypadEnter = 88;
inline constexpr int LeftShift = 225, RightShift = 229, AcBack = 270;
/// Scancodes are below this.
inline constexpr int Count = 512;
}  // namespace scancode

/// Gamepad buttons, numbered as in the header comment.
namespace padbutton {
inline constexpr int A = 0, B = 1, X = 2, Y = 3, Back = 4, Start = 6, RightStick = 8;
inline constexpr int LeftShoulder = 9, RightShoulder = 10;
inline constexpr int DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14;
inline constexpr int Count = 21;
}  // namespace padbutton

/// The name of a physical key ("Enter", "Escape", "Tab", "E", "Left", "F12" ...), empty
/// for a scancode without one.
std::string_view scancodeName(int scancode);
/// The scancode a name stands for; nothing for an unknown name.
std::optional<int> scancodeFromName(std::string_view name);

/// A gamepad button's name as scripts write it ("PadA", "PadB", "PadStart", "PadUp" ...),
/// empty for a number out of range.
std::string_view padButtonName(int button);
/// The gamepad button a name stands for; nothing for an unknown name.
std::optional<int> padButtonFromName(std::string_view name);

struct Binding {
  static constexpr std::size_t kKeySlots = 4, kPadSlots = 2;
  std::vector<int> scancodes;
  std::vector<int> padButtons;
  bool operator==(const Binding&) const = default;
};

class InputBindings {
 public:
  /// Every key with its default binding.
  InputBindings();

  /// The default binding of a key.
  static Binding defaults(Key key);
  const Binding& of(Key key) const { return table_[static_cast<std::size_t>(key)]; }
  /// Replaces a key's binding; out-of-range scancodes and buttons and slots past the
  /// limits are dropped.
  void set(Key key, Binding binding);
  /// True when the scancode or gamepad button drives the key.
  bool hasScancode(Key key, int scancode) const;
  bool hasPadButton(Key key, int button) const;

  /// Reads every stored binding; keys without one keep what they have. A stored value
  /// out of range is skipped with one log line.
  void load(SettingsStore& store);
  /// Writes one key's binding to the store.
  void save(SettingsStore& store, Key key) const;

 private:
  std::array<Binding, static_cast<std::size_t>(Key::Count)> table_;
};

}  // namespace engine
