/*
 * Keeps the render target and the input's canvas at the window's size, presents frames and writes
 * screenshots. The constructor registers the system with the world and sizes both at once; the
 * destructor takes it out again. beginFrame resizes before the frame is drawn, and endFrame
 * presents it, then runs the waiting work and the F12 check.
 */
#include "app/WindowFrameSystem.h"

#include <ctime>
#include <utility>

#include "engine/components/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/RenderService.h"
#include "engine/services/WindowService.h"

WindowFrameSystem::WindowFrameSystem(engine::World& world, engine::WindowService& window,
                                     engine::RenderService& render, engine::InputService* input,
                                     engine::UiSystem* ui, bool pumpEvents,
                                     std::filesystem::path screenshotsDir)
    : System(engine::SystemOrder::Window),
      world_(world),
      window_(window),
      render_(render),
      input_(input),
      ui_(ui),
      pump_(pumpEvents),
      shotsDir_(std::move(screenshotsDir)) {
  world_.addSystem(this);
  syncSize();
}

WindowFrameSystem::~WindowFrameSystem() { world_.removeSystem(this); }

void WindowFrameSystem::syncSize() {
  // A window reporting 0x0 gives 1x1, so neither the target nor the canvas gets a side below 1.
  const glm::ivec2 size = glm::max(window_.drawableSize(), glm::ivec2(1));
  if (render_.targetSize() != size) render_.setTargetSize(size);
  if (input_) input_->setCanvas(size, ui_ ? ui_->uiScale() : 1.0f);
}

void WindowFrameSystem::beginFrame() {
  if (pump_) window_.pollEvents();
  // Comes after the poll, so a resize handled there already counts for this frame.
  syncSize();
}

void WindowFrameSystem::endFrame() {
  window_.endFrame();
  // Returning true drops the callback, so it runs no more.
  if (afterFrames_ && afterFrames_()) afterFrames_ = nullptr;
  if (input_ && input_->keyDown(engine::Key::F12)) screenshot();
}

bool WindowFrameSystem::screenshot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(shotsDir_, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  const std::string base = std::string("familyday-") + stamp;
  fs::path file = shotsDir_ / (base + ".png");
  // Names are exact to the second: a second shot within it gets "-2", the next "-3". A failed
  // exists() returns false and ends the search.
  for (int i = 2; fs::exists(file, ec); ++i)
    file = shotsDir_ / (base + "-" + std::to_string(i) + ".png");
  if (!render_.saveScreenshot(file.string())) return false;
  engine::log("screenshot: " + file.string());
  return true;
}
