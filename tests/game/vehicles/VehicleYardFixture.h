#pragma once
// A vehicle yard scene loaded from its file, on the real physics, with scripted input
// and an in-memory store: the shipped templates under test.

#include <string>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/components/EngineComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"
#include "engine/services/InputService.h"
#include "game/GameComponents.h"
#include "game/state/GameConstant.h"
#include "support/ComponentsFixture.h"

namespace game::test {

class VehicleYardFixture : public engine::test::ComponentsTest {
 protected:
  VehicleYardFixture() {
    engine::Registry& reg = engine::Registry::instance();
    if (!reg.find("BikeController")) {
      engine::registerEngineComponents(reg);
      registerGameComponents(reg);
    }
    GameConstant::resetForTests();
    engine::services().input = &input;
    engine::services().settings = &store;
    world->scenes().setSource(&data);
    world->scenes().setBuildList({"VehicleYard", "VehicleYardTruck", "VehicleYardHelicopter"});
  }
  ~VehicleYardFixture() override {
    world->unloadScene();
    engine::services().input = nullptr;
    engine::services().settings = nullptr;
  }
  /// Loads a yard and gives its vehicle (the object tagged "bicycle") a second to settle.
  engine::Object* load(const std::string& scene) {
    EXPECT_TRUE(world->scenes().loadNow(scene));
    frames(50);
    engine::Object* v = world->findWithTag("bicycle");
    EXPECT_TRUE(v) << scene;
    return v;
  }

  engine::InputService input;
  engine::MemorySettingsStore store;
  engine::SceneData data{std::string(FD_SOURCE_DIR) + "/assets", engine::Registry::instance()};
};

}  // namespace game::test
