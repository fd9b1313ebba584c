/*
 * Keeps one binding per game key in a table: it starts from the built-in defaults, can be replaced
 * key by key, and moves to and from the settings store as integers. The stored integers and the
 * name lookups share one numbering for physical keys and one for gamepad buttons. Whatever enters
 * the table after construction goes through set(), which filters and trims it, so readers may use
 * the codes as array indices. InputService relies on that when it works out which game keys are
 * held.
 */
#include "engine/services/InputBindings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"

namespace engine {
namespace {

// Pairs a scancode with its name for keys that do not sit in a consecutive run.
struct NamedCode {
  int code;
  std::string_view name;
};

// Searched from front to back by scancodeName, so the order is free, but each code should appear
// once because the first match wins. Letters, digits and function keys are computed from their
// ranges instead.
constexpr NamedCode kNamedKeys[] = {
    {40, "Enter"},        {41, "Escape"},     {42, "Backspace"}, {43, "Tab"},
    {44, "Space"},        {73, "Insert"},     {74, "Home"},      {75, "PageUp"},
    {76, "Delete"},       {77, "End"},        {78, "PageDown"},  {79, "Right"},
    {80, "Left"},         {81, "Down"},       {82, "Up"},        {88, "KeypadEnter"},
    {224, "LeftControl"}, {225, "LeftShift"}, {226, "LeftAlt"},  {228, "RightControl"},
    {229, "RightShift"},  {230, "RightAlt"},  {270, "AppBack"}};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Zero comes last because the digit scancodes run 1 to 9 and then 0: code 30 gives "1" and code 39
// gives "0".
constexpr std::string_view kDigits = "1234567890";
constexpr std::string_view kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                              "F7", "F8", "F9", "F10", "F11", "F12"};

// Indexed directly by button number, so the order is fixed and there must be padbutton::Count
// entries; both lookups below index up to that bound.
constexpr std::string_view kPadNames[] = {"PadA",
                                          "PadB",
                                          "PadX",
                                          "PadY",
                                          "PadBack",
                                          "PadGuide",
                                          "PadStart",
                                          "PadLeftStick",
                                          "PadRightStick",
                                          "PadLeftShoulder",
                                          "PadRightShoulder",
                                          "PadUp",
                                          "PadDown",
                                          "PadLeft",
                                          "PadRight",
                                          "PadMisc",
                                          "PadPaddle1",
                                          "PadPaddle2",
                                          "PadPaddle3",
                                          "PadPaddle4",
                                          "PadTouchpad"};

// Builds names such as "bind.Left.key0" or "bind.Back.pad1". The text of keyName is part of the
// stored format, so renaming a key there makes its saved bindings unfindable.
std::string slotKey(Key key, const char* kind, std::size_t slot) {
  return "bind." + std::string(keyName(key)) + "." + kind + std::to_string(slot);
}

// Scancode 0 is refused while button 0 is accepted, since button 0 is a real button ("PadA").
bool validScancode(int s) { return s > 0 && s < scancode::Count; }
bool validButton(int b) { return b >= 0 && b < padbutton::Count; }

}  // namespace

// The returned view points into constant data and stays valid for the whole run. Example: code 26
// is letter index 22, "W"; code 68 is function key index 10, "F11".
std::string_view scancodeName(int code) {
  if (code >= 4 && code < 30) return kLetters.substr(static_cast<std::size_t>(code - 4), 1);
  if (code >= 30 && code < 40) return kDigits.substr(static_cast<std::size_t>(code - 30), 1);
  if (code >= 58 && code < 70) return kFunctionKeys[code - 58];
  for (const NamedCode& n : kNamedKeys)
    if (n.code == code) return n.name;
  return "";
}

// Inverts scancodeName by trying codes in rising order, so there is no second table to keep in
// step. It costs up to 511 name lookups, which suits scripts and setup better than inner loops.
std::optional<int> scancodeFromName(std::string_view name) {
  for (int code = 1; code < scancode::Count; ++code)
    if (scancodeName(code) == name) return code;
  return std::nullopt;
}

std::string_view padButtonName(int button) {
  return button >= 0 && button < padbutton::Count ? kPadNames[button] : "";
}

std::optional<int> padButtonFromName(std::string_view name) {
  for (int b = 0; b < padbutton::Count; ++b)
    if (kPadNames[b] == name) return b;
  return std::nullopt;
}

// The scancode names are pulled in unqualified, while buttons keep the pad:: prefix because both
// namespaces define names such as A, B or X-like letters that would otherwise clash.
Binding InputBindings::defaults(Key key) {
  using namespace scancode;
  namespace pad = padbutton;
  switch (key) {
    case Key::Left:
      return {{Left}, {pad::DpadLeft}};
    case Key::Right:
      return {{Right}, {pad::DpadRight}};
    case Key::Up:
      return {{Up}, {pad::DpadUp}};
    case Key::Down:
      return {{Down}, {pad::DpadDown}};
    case Key::W:
      return {{W}, {}};
    case Key::A:
      return {{A}, {}};
    case Key::S:
      return {{S}, {}};
    case Key::D:
      return {{D}, {}};
    case Key::LeftShift:
      return {{LeftShift, RightShift}, {pad::LeftShoulder}};
    case Key::Space:
      return {{Space}, {pad::A}};
    case Key::Enter:
      return {{Return, KeypadEnter}, {}};
    case Key::F:
      return {{F}, {pad::X}};
    case Key::I:
      return {{I}, {}};
    case Key::O:
      return {{O}, {}};
    case Key::Back:
      return {{Escape, AcBack}, {pad::B, pad::Back}};
    case Key::F11:
      return {{F11}, {}};
    case Key::F12:
      return {{F12}, {}};
    case Key::Tab:
      return {{Tab}, {}};
    // Shares its keys with Enter, Space and others on purpose of the table's design: one physical
    // key may drive several game keys, so pressing Space also reaches Space, Brake and Ascend.
    case Key::Interact:
      return {{E, Return, KeypadEnter, Space}, {pad::A}};
    case Key::Pause:
      return {{Escape, P}, {pad::Start}};
    case Key::Brake:
      return {{Space}, {pad::X}};
    case Key::Reset:
      return {{R}, {pad::Y}};
    case Key::Ascend:
      return {{Space, PageUp}, {pad::RightShoulder}};
    case Key::Descend:
      return {{LeftControl, PageDown}, {pad::LeftShoulder}};
    case Key::HeadLight:
      return {{L}, {pad::RightStick}};
    case Key::IndicatorLeft:
      return {{Z}, {}};
    case Key::IndicatorRight:
      return {{X}, {}};
    // Only Count reaches the empty binding at the end; a new Key without a case here would also
    // start unbound.
    case Key::Count:
      break;
  }
  return {};
}

InputBindings::InputBindings() {
  for (std::size_t i = 0; i < table_.size(); ++i) table_[i] = defaults(static_cast<Key>(i));
}

// Invalid codes are removed before the lists are cut, so they never use up a slot: {0, 4, 5, 6, 7,
// 8} loses 0 and is then trimmed to {4, 5, 6, 7}. Duplicates are kept.
void InputBindings::set(Key key, Binding b) {
  if (key == Key::Count) return;
  std::erase_if(b.scancodes, [](int s) { return !validScancode(s); });
  std::erase_if(b.padButtons, [](int p) { return !validButton(p); });
  if (b.scancodes.size() > Binding::kKeySlots) b.scancodes.resize(Binding::kKeySlots);
  if (b.padButtons.size() > Binding::kPadSlots) b.padButtons.resize(Binding::kPadSlots);
  table_[static_cast<std::size_t>(key)] = std::move(b);
}

bool InputBindings::hasScancode(Key key, int code) const {
  const auto& s = of(key).scancodes;
  return std::find(s.begin(), s.end(), code) != s.end();
}

bool InputBindings::hasPadButton(Key key, int button) const {
  const auto& p = of(key).padButtons;
  return std::find(p.begin(), p.end(), button) != p.end();
}

void InputBindings::load(SettingsStore& store) {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const Key key = static_cast<Key>(i);
    // Slot 0 alone decides whether a binding is stored. save() writes slot 0 even when it is
    // empty, so a binding the player cleared stays cleared instead of returning to its default.
    if (!store.hasKey(slotKey(key, "key", 0)) && !store.hasKey(slotKey(key, "pad", 0))) continue;
    // Starts empty rather than from the current binding, so stored slots replace both lists and
    // are not merged with the defaults.
    Binding b;
    auto read = [&](const char* kind, std::size_t slots, bool (*valid)(int),
                    std::vector<int>& out) {
      for (std::size_t s = 0; s < slots; ++s) {
        const std::string name = slotKey(key, kind, s);
        const int v = store.getInt(name, -1);
        // An empty slot is skipped without a log line, and gaps close up: key0 = -1 with key1 = 26
        // loads as the single scancode 26.
        if (v == -1) continue;
        if (valid(v)) out.push_back(v);
        else
          log("input: stored binding " + name + " = " + std::to_string(v) +
              " is out of range; skipped");
      }
    };
    read("key", Binding::kKeySlots, validScancode, b.scancodes);
    read("pad", Binding::kPadSlots, validButton, b.padButtons);
    set(key, std::move(b));
  }
}

// Writes all six slots, filling unused ones with -1, so a shorter binding overwrites leftovers of
// a longer one. For W bound to scancode 26, key0 becomes 26 and the other five become -1.
void InputBindings::save(SettingsStore& store, Key key) const {
  if (key == Key::Count) return;
  const Binding& b = of(key);
  for (std::size_t s = 0; s < Binding::kKeySlots; ++s)
    store.setInt(slotKey(key, "key", s), s < b.scancodes.size() ? b.scancodes[s] : -1);
  for (std::size_t s = 0; s < Binding::kPadSlots; ++s)
    store.setInt(slotKey(key, "pad", s), s < b.padButtons.size() ? b.padButtons[s] : -1);
}

}  // namespace engine
