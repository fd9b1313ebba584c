#pragma once
// A World with real physics, navigation and animation for the course components, an
// in-memory store, and an active scene of a chosen name (the stones read the name).

#include <memory>
#include <string>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/components/EngineComponents.h"
#include "engine/components/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Registry.h"
#include "game/GameComponents.h"
#include "support/ComponentsFixture.h"

namespace fdtest {

class CourseTest : public engine::test::ComponentsTest {
 protected:
  CourseTest() {
    engine::Registry& reg = engine::Registry::instance();
    if (!reg.find("Stones")) {
      engine::registerEngineComponents(reg);
      game::registerGameComponents(reg);
    }
    engine::services().settings = &store;
    world->scenes().setSource(&scenes);
  }
  ~CourseTest() override {
    world->unloadScene();
    engine::services().settings = nullptr;
  }

  /// Makes `name` the active scene (an empty one).
  void inScene(const std::string& name) {
    world->scenes().setBuildList({name});
    ASSERT_TRUE(world->scenes().loadNow(name));
  }

  /// An object carrying an animator.
  engine::Object* animated(const std::string& name, glm::vec3 at, const std::string& tag = "") {
    engine::Object* o = make(name, at);
    if (!tag.empty()) o->setTag(tag);
    o->addComponent<engine::Animator>();
    return o;
  }
  static bool animating(engine::Object* o) { return o->get<engine::Animator>()->enabled(); }

  engine::MemorySettingsStore store;

 private:
  struct Empty : engine::PreparedScene {
    void create(engine::World&) override {}
  };
  struct EmptyScenes : engine::SceneSource {
    std::unique_ptr<engine::PreparedScene> prepare(const std::string&) override {
      return std::make_unique<Empty>();
    }
  } scenes;
};

}  // namespace fdtest
