#pragma once
// The SDL2 window with an OpenGL 3.3 core context.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/services/WindowService.h"

// SDL's own types, declared here so that users of this header need no SDL include path.
struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
typedef void* SDL_GLContext;

namespace engine {

class SdlWindow final : public WindowService {
 public:
  /// Receives every SDL event pollEvents() handles (the input backend is one).
  using EventListener = std::function<void(const SDL_Event&)>;

  /// Opens the window and makes its GL context current; null (and a log line giving
  /// SDL's reason) when there is no display or no GL 3.3 core.
  static std::unique_ptr<SdlWindow> create(const WindowDef& def);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Adds a listener called for each event, in the order added.
  void addEventListener(EventListener listener);
  /// The SDL window, for backends that need it (input's mouse mapping).
  SDL_Window* sdlWindow() const { return window_; }

  bool pollEvents() override;
  bool quitRequested() const override { return quit_; }
  void requestQuit() override { quit_ = true; }
  glm::ivec2 size() const override;
  void setSize(glm::ivec2 size) override;
  glm::ivec2 drawableSize() const override;
  bool fullscreen() const override;
  void setFullscreen(bool on) override;
  bool shouldPauseForFocus() const override;
  void setPauseWhenUnfocused(bool on) override { pauseWhenUnfocused_ = on; }
  bool focused() const override { return focused_; }
  bool minimised() const override { return minimised_; }
  void setFrameCap(int framesPerSecond) override;
  void endFrame() override;

 private:
  SdlWindow(SDL_Window* window, SDL_GLContext context, const WindowDef& def);
  void handleWindowEvent(const SDL_WindowEvent& e);
  bool handleFullscreenKeys(const SDL_KeyboardEvent& e);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::vector<EventListener> listeners_;
  bool quit_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool pauseWhenUnfocused_ = true;
  int frameCap_ = 0;
  std::uint64_t lastFrame_ = 0;
};

}  // namespace engine
