#include "game/ui/KeyBindingsPanel.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/services/InputBindings.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "game/state/GameStore.h"

namespace game {
namespace {

// The keyboard keys of a binding as the button shows them: the first, and the second
// when both fit on one line ("E / Enter").
std::string describe(const engine::Binding& b) {
  std::string out;
  for (int sc : b.scancodes) {
    std::string_view name = engine::scancodeName(sc);
    if (name.empty()) continue;
    if (out.empty()) {
      out = name;
    } else {
      if (out.size() + name.size() <= 11) out += " / " + std::string(name);
      break;
    }
  }
  return out.empty() ? "none" : out;
}

}  // namespace

void KeyBindingsPanel::onEnable() {
  waiting_ = -1;
  showLabels();
}

void KeyBindingsPanel::onDisable() { waiting_ = -1; }

void KeyBindingsPanel::showLabels() {
  engine::InputService* in = engine::services().input;
  for (size_t i = 0; i < labels.size() && i < keys.size(); ++i) {
    engine::Text* t = labels[i].get();
    if (!t) continue;
    std::optional<engine::Key> k = engine::keyFromName(keys[i]);
    if (static_cast<int>(i) == waiting_) t->text = "press a key";
    else t->text = in && k ? describe(in->bindings().of(*k)) : "?";
  }
}

void KeyBindingsPanel::Rebind(int row) {
  engine::InputService* in = engine::services().input;
  if (!in || row < 0 || row >= static_cast<int>(keys.size())) return;
  if (waiting_ == row) {
    waiting_ = -1;
  } else {
    waiting_ = row;
    // Keys held now (the Enter that pressed this button) do not count as the answer.
    heldAtStart_.assign(engine::scancode::Count, false);
    for (int sc = 0; sc < engine::scancode::Count; ++sc) heldAtStart_[sc] = in->scancodeHeld(sc);
  }
  showLabels();
}

void KeyBindingsPanel::update() {
  engine::InputService* in = engine::services().input;
  if (waiting_ < 0 || !in) return;
  for (int sc = 0; sc < engine::scancode::Count; ++sc) {
    const bool held = in->scancodeHeld(sc);
    if (!held) heldAtStart_[sc] = false;
    if (!held || heldAtStart_[sc]) continue;
    if (sc == engine::scancode::Escape) {
      waiting_ = -1;  // Escape cancels; it stays the Back and Pause key
    } else {
      bind(waiting_, sc);
    }
    showLabels();
    return;
  }
}

void KeyBindingsPanel::bind(int row, int scancode) {
  engine::InputService* in = engine::services().input;
  std::optional<engine::Key> k = engine::keyFromName(keys[row]);
  waiting_ = -1;
  if (!in || !k) {
    engine::log("controls: \"" + keys[row] + "\" is not a game key");
    return;
  }
  // The new key takes the first slot; the key's other keyboard keys and its gamepad
  // buttons stay.
  engine::Binding b = in->bindings().of(*k);
  std::erase(b.scancodes, scancode);
  b.scancodes.insert(b.scancodes.begin(), scancode);
  if (b.scancodes.size() > engine::Binding::kKeySlots)
    b.scancodes.resize(engine::Binding::kKeySlots);
  in->setBinding(*k, b);
  in->bindings().save(GameStore::get("KeyBindingsPanel"), *k);
  engine::log("controls: " + keys[row] + " is now " + std::string(engine::scancodeName(scancode)));
}

void KeyBindingsPanel::ResetAll() {
  engine::InputService* in = engine::services().input;
  if (!in) return;
  waiting_ = -1;
  for (const std::string& name : keys) {
    std::optional<engine::Key> k = engine::keyFromName(name);
    if (!k) continue;
    in->setBinding(*k, engine::InputBindings::defaults(*k));
    in->bindings().save(GameStore::get("KeyBindingsPanel"), *k);
  }
  showLabels();
}

}  // namespace game
