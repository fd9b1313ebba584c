#pragma once
// Feeds an InputService from SDL: keyboard, mouse, touch and game controllers.
// Events arrive through the window's pollEvents(); controllers are opened as they
// are plugged in.

#include <cstdint>
#include <map>

#include "engine/services/InputService.h"

struct _SDL_GameController;
union SDL_Event;

namespace engine {

class SdlWindow;

class SdlInput {
 public:
  /// Listens to `window`'s events and writes `input`; both must outlive this object.
  SdlInput(SdlWindow& window, InputService& input);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Look input per unit of right-stick deflection per frame (default 0.4).
  void setStickLookSpeed(float perFrame) { stickLook_ = perFrame; }

 private:
  void handle(const SDL_Event& e);
  void handleController(const SDL_Event& e);
  glm::vec2 toPixels(float windowX, float windowY) const;

  SdlWindow& window_;
  InputService& input_;
  std::map<std::int32_t, _SDL_GameController*> controllers_;
  float stickLook_ = 0.4f;
};

}  // namespace engine
