/*
 * Runs a routine from start that fills the bar by timer alone, independent of any real loading,
 * and then loads the scene.
 */
#include "game/ui/TheLoadingScript.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace game {

engine::Handle<TheLoadingScript> TheLoadingScript::instance;

void TheLoadingScript::awake() { instance = this; }

void TheLoadingScript::start() { startRoutine(FakeLoading()); }

engine::Routine TheLoadingScript::FakeLoading() {
  co_await engine::wait(1.5);
  float progress = 0.1f;
  for (;;) {
    co_await engine::wait(0.05);
    if (engine::Slider* bar = loadingslider.get()) bar->setValue(progress);
    progress += 0.1f;
    // In single precision the tenth value comes to about 1.0000001, so the load follows the 0.9
    // step, about 1.95 s after the start.
    if (progress > 1.0f) {
      world().scenes().load(SceneIndex);
      co_return;
    }
  }
}

}  // namespace game
