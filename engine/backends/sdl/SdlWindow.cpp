/*
 * Owns an SDL window with its OpenGL 3.3 core context, and paces the frame loop. create() does
 * every step that can fail and returns null after logging, so the constructor receives a working
 * window and context. Each frame, pollEvents() updates the quit, focus and minimised flags and
 * forwards events to the listeners, and endFrame() swaps buffers and waits out the frame cap.
 * lastFrame_ carries the timing from one endFrame() to the next.
 */
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Limits each axis separately: 100 x 900 becomes 320 x 900.
glm::ivec2 clampSize(glm::ivec2 s) { return glm::clamp(s, glm::ivec2(320), glm::ivec2(16384)); }

void failed(const char* what) { log(std::string("window: ") + what + ": " + SDL_GetError()); }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowDef& def) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    failed("no video device");
    return nullptr;
  }
  // The video subsystem and the GL library stay loaded for the life of the process:
  // unloading the GL driver when a window closes makes its allocations unattributable
  // for the leak checker, and a later window would load it all again.
  static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  // The static is initialised once per process, so a failed load is not retried by later calls.
  if (!glLoaded) {
    failed("no OpenGL library");
    return nullptr;
  }
  // These attributes must be set before the window is created, because SDL picks the pixel format
  // then.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, def.depthBuffer ? 24 : 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const glm::ivec2 size = clampSize(def.size);
  SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (window == nullptr) {
    failed("cannot open a window");
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    failed("no OpenGL 3.3 core context");
    // No SdlWindow owns the window yet, so it is destroyed by hand.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, def));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_GLContext context, const WindowDef& def)
    : window_(window), context_(context), pauseWhenUnfocused_(def.pauseWhenUnfocused) {
  // The swap interval applies to the current context, so this comes before the vsync calls.
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive vsync first (it tears rather than stalls on a late frame), then plain vsync.
  if (def.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!def.vsync) SDL_GL_SetSwapInterval(0);
  setFrameCap(def.frameCap);
  lastFrame_ = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::addEventListener(EventListener listener) {
  listeners_.push_back(std::move(listener));
}

bool SdlWindow::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) handleWindowEvent(e.window);
    // When Alt+Enter is consumed, listeners miss the key press but still receive its release.
    if (e.type == SDL_KEYDOWN && handleFullscreenKeys(e.key)) continue;
    for (const EventListener& l : listeners_) l(e);
  }
  return !quit_;
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

bool SdlWindow::handleFullscreenKeys(const SDL_KeyboardEvent& e) {
  // Holding the key must not toggle again on every repeat. Repeats go on to the listeners.
  if (e.repeat != 0) return false;
  const bool altEnter = (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) &&
                        (e.keysym.mod & KMOD_ALT) != 0;
  if (e.keysym.sym != SDLK_F11 && !altEnter) return false;
  setFullscreen(!fullscreen());
  // F11 still reaches input so the game can see it; Alt+Enter is the window's alone.
  return altEnter;
}

glm::ivec2 SdlWindow::size() const {
  glm::ivec2 s;
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

void SdlWindow::setSize(glm::ivec2 size) {
  // A resize requested in fullscreen is dropped, not kept for later.
  if (fullscreen()) return;
  size = clampSize(size);
  SDL_SetWindowSize(window_, size.x, size.y);
}

glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  // At least one pixel each way, so callers can divide by the result.
  return glm::max(s, glm::ivec2(1));
}

bool SdlWindow::fullscreen() const {
  // The desktop fullscreen flag contains the plain fullscreen bit, so the whole mask is compared;
  // a non-zero test would also match exclusive fullscreen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    failed("fullscreen");
}

bool SdlWindow::shouldPauseForFocus() const {
  // Being minimised counts as unfocused even if no focus-lost event arrived.
  return pauseWhenUnfocused_ && (!focused_ || minimised_);
}

void SdlWindow::setFrameCap(int framesPerSecond) {
  // 0 means uncapped, and negative values become 0, so the unsigned cast in endFrame() never sees
  // one.
  frameCap_ = std::clamp(framesPerSecond, 0, 1000);
}

void SdlWindow::endFrame() {
  SDL_GL_SwapWindow(window_);
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  if (frameCap_ > 0) {
    // Counter ticks per frame: at 1,000,000,000 ticks a second, a cap of 60 gives 16,666,666.
    const std::uint64_t budget = freq / static_cast<std::uint64_t>(frameCap_);
    std::uint64_t now = SDL_GetPerformanceCounter();
    while (now - lastFrame_ < budget) {
      // Whole milliseconds left, rounded down. With 10.6 ms to go this is 10 and the sleep is 9,
      // since SDL_Delay may overrun; the last stretch polls the counter with zero delays.
      const std::uint64_t left = (budget - (now - lastFrame_)) * 1000 / freq;
      SDL_Delay(left > 1 ? static_cast<Uint32>(left - 1) : 0);
      now = SDL_GetPerformanceCounter();
    }
  }
  // Read again after the wait, so a late frame starts a full new budget and the following frames
  // are not shortened to catch up.
  lastFrame_ = SDL_GetPerformanceCounter();
}

}  // namespace engine
