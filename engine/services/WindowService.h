#pragma once
// The window as a service: its size, fullscreen, focus, and the end of each frame.
//
// The window owns the GL context the renderer draws with. Its events are pumped
// once a frame by pollEvents(), which also hands every event to the input backend.
// F11 and Alt+Enter toggle fullscreen inside pollEvents().

#include <string>

#include <glm/glm.hpp>

namespace engine {

/// How to open the window.
struct WindowDef {
  std::string title = "Family Day";
  /// Window size in screen coordinates (not pixels on a HiDPI screen), 320..16384.
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  /// Waits for the display's refresh on every swap.
  bool vsync = true;
  /// Frames per second at most, on top of vsync; 0 for no cap.
  int frameCap = 0;
  /// shouldPauseForFocus() reports true while unfocused or minimised.
  bool pauseWhenUnfocused = true;
  /// Opens without showing (tests and screenshots).
  bool hidden = false;
  /// The window's framebuffer has a depth buffer; a multisampled picture, which has its
  /// own, leaves it out.
  bool depthBuffer = true;
};

/// The game window. Main thread only.
class WindowService {
 public:
  virtual ~WindowService() = default;

  /// Handles pending events; false once the user asked to quit (then it stays false).
  virtual bool pollEvents() = 0;
  /// True once the user closed the window or asked to quit.
  virtual bool quitRequested() const = 0;
  /// Asks the main loop to end as if the user closed the window.
  virtual void requestQuit() = 0;

  /// The window size in screen coordinates, as stored in settings.
  virtual glm::ivec2 size() const = 0;
  /// Resizes the window (screen coordinates, clamped to 320..16384); ignored in fullscreen.
  virtual void setSize(glm::ivec2 size) = 0;
  /// The size of the picture in pixels: larger than size() on a HiDPI screen.
  virtual glm::ivec2 drawableSize() const = 0;

  virtual bool fullscreen() const = 0;
  /// Enters or leaves desktop fullscreen; the windowed size is kept for leaving it.
  virtual void setFullscreen(bool on) = 0;

  /// True while the window has no focus or is minimised and pausing for that is on:
  /// the main loop then skips its steps (and keeps pumping events).
  virtual bool shouldPauseForFocus() const = 0;
  /// Turns pausing while unfocused on or off (on by default).
  virtual void setPauseWhenUnfocused(bool on) = 0;
  virtual bool focused() const = 0;
  virtual bool minimised() const = 0;

  /// Frames per second at most (0 = no cap); endFrame() sleeps to keep it.
  virtual void setFrameCap(int framesPerSecond) = 0;
  /// Shows the frame drawn since the last call and waits for vsync and the frame cap.
  virtual void endFrame() = 0;
};

}  // namespace engine
