/*
 * Polls the on-screen buttons in each update and turns changes of their held state into controlHub
 * and helicopter calls. update() handles pausing first, then shows or hides the controls, then
 * compares the buttons with held_. A time scale of 0 is the sign of a stopped game throughout.
 */
#include "game/vehicles/VehicleHud.h"

#include <optional>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/controlHub.h"

namespace game {
namespace {
// r is x, y, width, height, edges included: x 10 with width 100 covers 10 to 110.
bool inside(glm::vec2 p, glm::vec4 r) {
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}
}  // namespace

void VehicleHud::start() {
  if (!vehicle) vehicle = world().findWithTag("bicycle");
  const bool flies = vehicle && vehicle->get<HelicopterController>();
  for (const engine::ObjectRef* b : {&upButton, &downButton})
    if (engine::Object* o = b->get()) o->setActive(flies);
}

bool VehicleHud::held(const engine::ObjectRef& button) const {
  const engine::Object* o = button.get();
  const engine::InputService* in = engine::services().input;
  auto* ui = world().system<engine::UiSystem>();
  if (!o || !in || !ui || !o->activeInHierarchy()) return false;
  std::optional<glm::vec4> r = ui->rectOf(*o);
  if (!r) return false;
  if (in->mouseButton(0) && inside(in->mousePosition(), *r)) return true;
  for (const engine::Touch& t : in->touches())
    if (t.phase != engine::TouchPhase::Ended && inside(t.position, *r)) return true;
  return false;
}

// The direct calls run only when the button reference is empty. A button that is set but inactive
// makes the key do nothing, so a stopped game whose resume button is not showing stays stopped.
void VehicleHud::pauseKey() {
  const bool stopped = world().time().timeScale == 0.0f;
  const engine::ObjectRef& target = stopped ? resumeButton : pauseButton;
  engine::Object* o = target.get();
  auto* b = o && o->activeInHierarchy() ? o->get<engine::Button>() : nullptr;
  if (b) b->click();
  else if (stopped && !resumeButton) ResumeGame();
  else if (!stopped && !pauseButton) PauseGame();
}

void VehicleHud::show(bool on) {
  // The canvas groups are touched only when the state changes.
  if (on == shown_) return;
  shown_ = on;
  auto hide = [on](engine::Object& o) {
    auto* group = o.get<engine::CanvasGroup>();
    if (!group) group = o.addComponent<engine::CanvasGroup>();
    group->alpha = on ? 1.0f : 0.0f;
    group->interactable = on;
    group->blocksRaycasts = on;
  };
  hide(object());
  for (const engine::ObjectRef& extra : extraControls)
    if (engine::Object* o = extra.get()) hide(*o);
}

void VehicleHud::update() {
  const engine::InputService* in = engine::services().input;
  const bool wasRunning = world().time().timeScale > 0.0f;
  // Leaving the window pauses, so the pause panel is what it shows while away.
  const bool leaving = in && in->focusLost() && wasRunning;
  if (in && (in->keyDown(engine::Key::Pause) || leaving)) pauseKey();
  // Read again because pauseKey() may just have changed the time scale; the earlier value would
  // leave the controls up for one more update.
  const bool running = world().time().timeScale > 0.0f;
  show(running);
  // Must follow the order of Pad, since the index is cast to it below.
  const std::array<const engine::ObjectRef*, kPads> buttons{
      &throttleButton, &brakeButton, &leftButton, &rightButton,
      &upButton,       &downButton,  &resetButton};
  for (int i = 0; i < kPads; ++i) {
    // Stopping the game counts as letting go of every button, so a held throttle is sent 0 instead
    // of staying on.
    const bool now = running && held(*buttons[static_cast<std::size_t>(i)]);
    if (now != held_[static_cast<std::size_t>(i)]) {
      // Stored before pressed(), which works out steering and lift from held_: pressing Right
      // while Left is held gives 1 - 1 = 0.
      held_[static_cast<std::size_t>(i)] = now;
      pressed(static_cast<Pad>(i), now);
    }
  }
}

void VehicleHud::pressed(Pad pad, bool down) {
  engine::Object* v = vehicle.get();
  controlHub* hub = v ? v->get<controlHub>() : nullptr;
  if (!hub) return;
  auto steer = [&] {
    hub->RightLeftMove((held_[Right] ? 1.0f : 0.0f) - (held_[Left] ? 1.0f : 0.0f));
  };
  auto lift = [&] {
    if (auto* heli = v->get<HelicopterController>())
      heli->Lift((held_[Up] ? 1.0f : 0.0f) - (held_[Down] ? 1.0f : 0.0f));
  };
  switch (pad) {
    case Throttle:
      hub->Accelerate(down ? 1.0f : 0.0f);
      break;
    case Brake:
      if (down) hub->reverseButtonClicked();
      else hub->reverseButtonClickedUp();
      break;
    case Left:
    case Right:
      steer();
      break;
    case Up:
    case Down:
      lift();
      break;
    case Reset:
      // Acts on the press alone; the release leaves the flag as it is.
      if (down) hub->restartBike = true;
      break;
    case kPads:
      break;
  }
}

void VehicleHud::PauseGame() {
  world().time().timeScale = 0.0f;
  world().time().masterVolume = 0.0f;
  if (engine::Object* p = pausePanel.get()) p->setActive(true);
}

void VehicleHud::ResumeGame() {
  world().time().timeScale = 1.0f;
  world().time().masterVolume = 1.0f;
  if (engine::Object* p = pausePanel.get()) p->setActive(false);
}

}  // namespace game
