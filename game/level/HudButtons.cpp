/*
 * Each frame leaves one action and one pause button visible, then turns key presses or lost focus
 * into clicks on the buttons currently active.
 */
#include "game/level/HudButtons.h"

#include "engine/components/ui/Button.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"

namespace game {
namespace {

// Hiding through the group leaves the object active, so firstShown's choice is not disturbed. A
// button to be shown without a group needs none.
void setShown(engine::Object& o, bool shown) {
  auto* g = o.get<engine::CanvasGroup>();
  if (!g) {
    if (shown) return;
    g = o.addComponent<engine::CanvasGroup>();
  }
  g->alpha = shown ? 1.0f : 0.0f;
  g->interactable = shown;
  g->blocksRaycasts = shown;
}

}  // namespace

engine::Object* HudButtons::firstShown(const std::vector<engine::Handle<engine::Object>>& list) {
  // List order is the priority: the first active entry wins.
  for (const auto& h : list)
    if (engine::Object* o = h.get(); o && o->activeInHierarchy()) return o;
  return nullptr;
}

engine::Object* HudButtons::showOne(const std::vector<engine::Handle<engine::Object>>& list) {
  engine::Object* shown = firstShown(list);
  for (const auto& h : list)
    if (engine::Object* o = h.get()) setShown(*o, o == shown);
  return shown;
}

bool HudButtons::press(engine::Object* button) {
  auto* b = button ? button->get<engine::Button>() : nullptr;
  return b && b->click();
}

void HudButtons::update() {
  engine::Object* action = showOne(actionButtons);
  engine::Object* pauseButton = showOne(pauseButtons);
  engine::InputService* in = engine::services().input;
  if (!in) return;
  const auto* ui = world().system<engine::UiSystem>();
  const bool panelUp = ui && ui->navigating();
  if (in->keyDown(engine::Key::Pause) || (in->focusLost() && !panelUp)) {
    // A resume button that accepts the click takes precedence; the pause button is tried only if
    // that fails and no panel is navigating. Returning afterwards keeps Interact from acting in
    // the same frame.
    if (!press(firstShown(resumeButtons)) && !panelUp) press(pauseButton);
    return;
  }
  if (in->keyDown(engine::Key::Interact) && !panelUp) press(action);
}

}  // namespace game
