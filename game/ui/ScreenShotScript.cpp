/*
 * Polls three keys each frame and numbers the pictures from a counter kept in the store, so that a
 * new run continues the numbering instead of starting over. The single key and the repeating timer
 * both end in Capture, which is the one place that advances the counter.
 */
#include "game/ui/ScreenShotScript.h"

#include <algorithm>

#include "engine/components/render/RenderSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {

void ScreenShotScript::start() {
  counter_ = GameStore::get("ScreenShotScript").getInt(keys::ImageName, 0);
}

void ScreenShotScript::update() {
  engine::InputService* in = engine::services().input;
  if (!in) return;
  if (in->keyDown(engine::Key::F)) Capture();
  if (in->keyDown(engine::Key::I)) {
    // Pressing the key again restarts the series; without this a second one would run beside the
    // first.
    cancelInvoke("Capture");
    // A rate of 0 or less has no interval: keep it to 1..240 captures a second.
    const double interval = 1.0 / std::clamp(VideoRecordingFPS, 1.0f, 240.0f);
    // At the default rate of 30 the first picture comes about 0.033 s after the key, not at once.
    invokeRepeating("Capture", interval, interval);
  }
  if (in->keyDown(engine::Key::O)) cancelInvoke("Capture");
}

void ScreenShotScript::Capture() {
  // The number is used up and stored before the renderer is looked for, so a run that draws
  // nothing advances it too. A stored 4 gives "Screenshot5.png".
  ++counter_;
  GameStore::get("ScreenShotScript").setInt(keys::ImageName, counter_);
  const std::string file = ImagePrefix + std::to_string(counter_) + ".png";
  engine::RenderSystem* rs = world().system<engine::RenderSystem>();
  if (!rs) {
    engine::log("ScreenShotScript: nothing is drawn in this run; " + file + " not written");
    return;
  }
  rs->captureScreenshot(file, std::clamp(resolutionX, 1, 8));
}

}  // namespace game
