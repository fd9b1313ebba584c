#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::optional<Key> keyFor(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    case SDL_SCANCODE_F:
      return Key::F;
    case SDL_SCANCODE_I:
      return Key::I;
    case SDL_SCANCODE_O:
      return Key::O;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Back;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_F12:
      return Key::F12;
    default:
      return std::nullopt;
  }
}

std::optional<Key> keyFor(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Back;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Space;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::F;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::LeftShift;
    default:
      return std::nullopt;
  }
}

// Stick value -1..1 with a dead zone, so a resting stick reads exactly 0.
float stick(Sint16 raw) {
  const float v = static_cast<float>(raw) / 32767.0f;
  constexpr float dead = 0.15f;
  if (std::abs(v) < dead) return 0.0f;
  return std::clamp((v - std::copysign(dead, v)) / (1.0f - dead), -1.0f, 1.0f);
}

}  // namespace

SdlInput::SdlInput(SdlWindow& window, InputService& input) : window_(window), input_(input) {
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
  return glm::vec2(x, y) * ratio;
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat == 0) {
        if (auto k = keyFor(e.key.keysym.scancode)) input_.setKey(*k, e.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        input_.setMousePixels(
            toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                          : 2;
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
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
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
      if (auto k = keyFor(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
        input_.setKey(*k, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
