#include "app/WindowLoop.h"

#include <chrono>
#include <thread>

#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "app/InputRecorder.h"
#include "engine/components/audio/AudioSystem.h"
#include "engine/components/render/RenderSystem.h"
#include "engine/core/Log.h"
#include "engine/services/InputService.h"
#include "engine/services/RenderService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WindowService.h"

namespace fs = std::filesystem;

WindowLoop::WindowLoop(GameApp& app, FrontEnd& frontEnd, InputRecorder* recorder)
    : app_(app), fe_(frontEnd), recorder_(recorder) {}

int WindowLoop::run() {
  engine::WindowService& window = *fe_.window();
  engine::InputService* input = engine::services().input;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  bool paused = false;
  while (!window.quitRequested() && !app_.quitRequested()) {
    if (input) input->beginFrame();
    if (!window.pollEvents()) {
      // Keys that came in the same poll as the close still belong to the recording.
      if (recorder_) recorder_->beforeFrame(static_cast<long>(app_.world().time().frameCount));
      break;
    }
    if (window.shouldPauseForFocus()) {
      // Nothing steps behind another window: a countdown must not run out unseen. One
      // frame of no time lets the game pause and draw its "Paused" panel first.
      if (!paused) {
        fe_.audio().setMuted(true);
        if (input && !recorder_) {
          input->noteFocusLost();
          app_.world().frame(0.0f);
        }
      }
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
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (recorder_) {
      recorder_->beforeFrame(static_cast<long>(app_.world().time().frameCount));
      dt = 1.0f / 60.0f;
    }
    app_.world().frame(dt);
  }
  if (recorder_) recorder_->finish(static_cast<long>(app_.world().time().frameCount), 0);
  fe_.saveWindowState();
  app_.settings().flush();
  return 0;
}
