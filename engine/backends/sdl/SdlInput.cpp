/*
 * Translates SDL events into InputService calls. The constructor registers a window listener, so
 * handle() runs inside the window's pollEvents() and passes whatever is not keyboard, mouse or
 * touch to handleController(). Pointer positions are converted to drawable pixels, and stick
 * values go through a dead zone before they become axis values. Open controllers live in a map
 * that the added and removed events maintain and the destructor closes.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Stick value -1..1 with a dead zone, so a resting stick reads exactly 0.
float stick(Sint16 raw) {
  const float v = static_cast<float>(raw) / 32767.0f;
  constexpr float dead = 0.15f;
  if (std::abs(v) < dead) return 0.0f;
  // Rescales what lies beyond the dead zone so the output starts at 0 instead of jumping to 0.15:
  // raw 16384 is about 0.5, giving (0.5 - 0.15) / 0.85, about 0.41. The clamp catches raw -32768,
  // which divides to just under -1.
  return std::clamp((v - std::copysign(dead, v)) / (1.0f - dead), -1.0f, 1.0f);
}

}  // namespace

SdlInput::SdlInput(SdlWindow& window, InputService& input) : window_(window), input_(input) {
  // A failure here is only logged; keyboard, mouse and touch still work.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log(std::string("input: game controllers unavailable: ") + SDL_GetError());
  }
  window_.addEventListener([this](const SDL_Event& e) { handle(e); });
}

SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

glm::vec2 SdlInput::toPixels(float x, float y) const {
  // Mouse events are in window coordinates; a HiDPI picture has more pixels than that.
  const glm::vec2 ratio =
      glm::vec2(window_.drawableSize()) / glm::vec2(glm::max(window_.size(), glm::ivec2(1)));
  // An 800 x 600 window with a 1600 x 1200 drawable has ratio 2, so (100, 50) becomes (200, 100).
  // The divisor is at least 1, so a zero-sized window cannot divide by zero.
  return glm::vec2(x, y) * ratio;
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat events are dropped, so a held key reports one press and one release.
      if (e.key.repeat == 0) {
        // Keys go by scancode; the input service's bindings turn them into game keys.
        input_.setScancode(static_cast<int>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      // SDL also synthesises mouse events from touches; taking them would report a finger twice,
      // since the finger cases handle it.
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        input_.setMousePixels(
            toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Left is 0 and right is 1; the middle and any side buttons share 2.
      const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                          : 2;
      // The position is written before the button, so a click lands where it happened even without
      // a preceding motion event.
      input_.setMousePixels(
          toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      input_.setMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      const glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(window_.drawableSize());
      const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) input_.touchBegan(id, p);
      if (e.type == SDL_FINGERMOTION) input_.touchMoved(id, p);
      if (e.type == SDL_FINGERUP) input_.touchEnded(id, p);
      break;
    }
    default:
      handleController(e);
      break;
  }
}

void SdlInput::handleController(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // Keyed by instance id because the added event carries a device index, while the removed
        // event carries the instance id.
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // An unplugged controller sends no more axis events, so its last deflection would
        // otherwise remain the last value written.
        for (const char* axis : {"Horizontal", "Vertical", "mouseX", "mouseY"}) {
          input_.setAxisSource(AxisSource::Controller, axis, 0.0f);
        }
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = stick(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          input_.setAxisSource(AxisSource::Controller, "Horizontal", v);
          break;
        // Stick Y grows downward; the game's Vertical grows forward.
        case SDL_CONTROLLER_AXIS_LEFTY:
          input_.setAxisSource(AxisSource::Controller, "Vertical", -v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          input_.setAxisSource(AxisSource::Controller, "mouseX", v * stickLook_);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          input_.setAxisSource(AxisSource::Controller, "mouseY", -v * stickLook_);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // SDL numbers the buttons as the input service does.
      input_.setPadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

}  // namespace engine
