#pragma once
// A World with the front end's systems over test backends: the null renderer (a
// 1920 x 1080 picture, so reference pixels are picture pixels), the input state, the
// recording audio and an in-memory settings store; scene files load from assets/.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/null/NullRender.h"
#include "engine/backends/null/RecordingAudio.h"
#include "engine/components/EngineComponents.h"
#include "engine/components/audio/AudioSystem.h"
#include "engine/components/render/RenderSystem.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"
#include "game/GameComponents.h"

namespace engine::test {

class FrontEndTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  FrontEndTest() {
    Registry& reg = Registry::instance();
    registerEngineComponents(reg);
    game::registerGameComponents(reg);
    services().settings = &store;
    services().input = &input;
    services().audio = &audio;
    services().render = &render;
    render.setTargetSize({1920, 1080});
    input.setCanvas({1920, 1080}, 1.0f);
    world = std::make_unique<World>(standardWorldContext());
    data = std::make_unique<SceneData>(std::string(FD_SOURCE_DIR) + "/assets", reg);
    world->scenes().setSource(data.get());
    world->scenes().setBuildList({"UiTest", "PhysicsYard", "Splash", "MainMenu"});
    ui = std::make_unique<UiSystem>(*world, render, &input);
    audioSystem = std::make_unique<AudioSystem>(*world, audio, &store);
    renderSystem = std::make_unique<RenderSystem>(*world, render);
    renderSystem->setUi(ui.get());
  }
  ~FrontEndTest() override {
    renderSystem.reset();
    audioSystem.reset();
    ui.reset();
    world.reset();
    data.reset();
    services() = {};
  }

  /// Loads a scene file by name; fails the test when it does not load.
  void load(const std::string& scene) { ASSERT_TRUE(world->scenes().loadNow(scene)); }
  /// Runs `n` frames, each starting with a fresh input frame.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      input.beginFrame();
      world->frame(kFrame);
    }
  }
  Object* at(const std::string& path) {
    Object* o = world->findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  /// The centre of an object's laid-out rectangle, reference pixels.
  glm::vec2 centre(const std::string& path) {
    auto r = ui->rectOf(*at(path));
    EXPECT_TRUE(r.has_value()) << path;
    return r ? glm::vec2(r->x + r->z * 0.5f, r->y + r->w * 0.5f) : glm::vec2(-1.0f);
  }
  /// Presses the mouse at a reference position for one frame, as a player would.
  void mouseClick(glm::vec2 at) {
    input.beginFrame();
    input.setMousePixels(at);
    input.setMouseButton(0, true);
    world->frame(kFrame);
    input.beginFrame();
    input.setMouseButton(0, false);
    world->frame(kFrame);
  }
  /// Clips played so far, in order.
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (auto& c : audio.calls())
      if (c.kind == AudioCall::Kind::Play) out.push_back(c.clip);
    return out;
  }

  MemorySettingsStore store;
  InputService input;
  RecordingAudio audio;
  NullRender render;
  std::unique_ptr<World> world;
  std::unique_ptr<SceneData> data;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<AudioSystem> audioSystem;
  std::unique_ptr<RenderSystem> renderSystem;
};

}  // namespace engine::test
