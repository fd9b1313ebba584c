/*
 * Fills one constant table with the functions that open a window, build its renderer and connect
 * its input, and returns it through a single C-linkage call. The window has to be opened before
 * the renderer is built, because the renderer needs a current GL context.
 */
#include "engine/backends/gl/WindowModule.h"

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlWindow.h"

namespace {

using namespace engine;

std::unique_ptr<WindowService> openWindow(const WindowDef& def) { return SdlWindow::create(def); }

std::unique_ptr<RenderService> openRenderer(const WindowRendererDef& def) {
  auto gl = std::make_unique<GlRenderer>(
      GlRendererDef{.size = def.size, .samples = def.samples, .shadowMapSize = def.shadowMapSize});
  // The failed renderer is destroyed on this return, so the caller gets null and never a
  // half-built one.
  if (!gl->ok()) return nullptr;
  return gl;
}

std::shared_ptr<void> connectInput(WindowService& window, InputService& input) {
  // Only this module's own windows come here.
  return std::make_shared<SdlInput>(static_cast<SdlWindow&>(window), input);
}

const WindowModule kModule{.openWindow = openWindow,
                           .softwareRenderer = GlRenderer::softwareRenderer,
                           .openRenderer = openRenderer,
                           .connectInput = connectInput};

}  // namespace

extern "C" const engine::WindowModule* familyday_window_module() { return &kModule; }
