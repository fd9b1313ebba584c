#include "app/WindowLoop.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "engine/components/audio/AudioSystem.h"
#include "engine/components/render/RenderSystem.h"
#include "engine/core/log.h"
#include "engine/services/input.h"
#include "engine/services/render.h"
#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "engine/services/window.h"

namespace fs = std::filesystem;

WindowLoop::WindowLoop(GameApp& app, FrontEnd& frontEnd, fs::path screenshotsDir)
    : app_(app), fe_(frontEnd), shotsDir_(std::move(screenshotsDir)) {}

void WindowLoop::screenshot() {
  std::error_code ec;
  fs::create_directories(shotsDir_, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  fs::path file = shotsDir_ / (std::string("familyday-") + stamp + ".png");
  for (int i = 2; fs::exists(file, ec); ++i) file = shotsDir_ / (std::string("familyday-") + stamp + "-" + std::to_string(i) + ".png");
  if (fe_.renderer().saveScreenshot(file.string())) engine::log("screenshot: " + file.string());
}

int WindowLoop::run() {
  engine::WindowService& window = *fe_.window();
  engine::InputService* input = engine::services().input;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  bool paused = false;
  while (!window.quitRequested() && !app_.quitRequested()) {
    if (input) input->beginFrame();
    if (!window.pollEvents()) break;
    if (window.shouldPauseForFocus()) {
      // Nothing steps behind another window: a countdown must not run out unseen.
      if (!paused) fe_.audio().setMuted(true);
      paused = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      continue;
    }
    if (paused) {
      fe_.audio().setMuted(false);
      paused = false;
      last = Clock::now();  // the time away is not game time
    }
    const Clock::time_point now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    const bool shot = input && input->keyDown(engine::Key::F12);
    app_.world().frame(dt);
    if (shot) screenshot();
  }
  fe_.saveWindowState();
  app_.settings().flush();
  return 0;
}
