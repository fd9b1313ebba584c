#pragma once
// The window, its OpenGL renderer and its input, built as a module of their own that the
// application opens only when it opens a window: a run without one never loads SDL or GL.
// This header names no library, so that the application can use the module's table.

#include <memory>

#include <glm/glm.hpp>

#include "engine/services/InputService.h"
#include "engine/services/RenderService.h"
#include "engine/services/WindowService.h"

namespace engine {

/// What the renderer is asked for (the module's GlRendererDef without its fonts).
struct WindowRendererDef {
  glm::ivec2 size{1280, 720};
  int samples = 4;
  int shadowMapSize = 2048;
};

/// The module's calls, one table.
struct WindowModule {
  /// Opens the window and makes its GL context current; null (with a log line) when none opens.
  std::unique_ptr<WindowService> (*openWindow)(const WindowDef& def);
  /// True when GL draws in software (the picture settings default lower then).
  bool (*softwareRenderer)();
  /// The renderer for the window's GL context; null (with a log line) when it cannot start.
  std::unique_ptr<RenderService> (*openRenderer)(const WindowRendererDef& def);
  /// Feeds the window's key, mouse and pad events to `input` while the result lives.
  std::shared_ptr<void> (*connectInput)(WindowService& window, InputService& input);
};

}  // namespace engine

/// The module's entry: its table.
extern "C" const engine::WindowModule* familyday_window_module();
