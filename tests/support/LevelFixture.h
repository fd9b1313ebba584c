#pragma once
// A gameplay scene built in code, sized like one level of the real scene: the level
// manager with its panels and buttons, the walking mother (tag "Player", animator) as
// MotherControls, the car controls and both cameras, the level handler with a timer text,
// and one level root holding the level's script. Each test gets a fresh World, a fresh
// in-memory store and the registry of every component type.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/components/EngineComponents.h"
#include "engine/components/animation/AnimationControllerCache.h"
#include "engine/components/animation/Animator.h"
#include "engine/components/physics/BoxCollider.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/StandardWorld.h"
#include "game/GameComponents.h"
#include "game/level/LevelHandler.h"
#include "game/level/Manager.h"
#include "game/state/GameConstant.h"
#include "game/state/Preferences.h"
#include "game/world/CheckpointCube.h"

namespace fdtest {

/// Registers every component type once per process (delayed calls find operations by name).
inline void registerTypesOnce() {
  static bool done = [] {
    engine::registerEngineComponents(engine::Registry::instance());
    game::registerGameComponents(engine::Registry::instance());
    engine::AnimationControllerCache::setAssetsDir(std::string(FD_SOURCE_DIR) + "/assets");
    return true;
  }();
  (void)done;
}

class LevelFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  LevelFixture() : previous_(engine::services().settings) {
    registerTypesOnce();
    engine::services().settings = &store;
    game::Preferences::resetInstanceForTests();
    game::GameConstant::resetForTests();
  }
  ~LevelFixture() override {
    world.reset();
    game::Preferences::resetInstanceForTests();
    engine::services().settings = previous_;
  }

  engine::World& w() { return *world; }

  /// An object under `parent` (a root when null), inactive when `active` is false.
  engine::Object* make(const std::string& name, engine::Object* parent = nullptr,
                       bool active = true) {
    engine::Object* o = w().create(name, parent);
    o->setActive(active);
    return o;
  }
  /// A component added while its object is inactive, so that `set` runs before awake.
  template <class T, class F>
  T* add(engine::Object* o, F set) {
    bool was = o->activeSelf();
    o->setActive(false);
    T* c = o->addComponent<T>();
    set(*c);
    o->setActive(was);
    return c;
  }
  engine::Animator* animator(engine::Object* o, const std::string& controller) {
    return add<engine::Animator>(o, [&](engine::Animator& a) { a.controller.name = controller; });
  }

  /// Builds the scene for level index `level`; the level's script goes on levelRoot
  /// (call addLevelScript) before start().
  void buildScene(int level) {
    store.setInt("SelectedLevel", level);
    canvas = make("Canvas");
    for (auto* p :
         {&complete, &failed, &pause, &pause2, &viewingAd, &driveBtn, &carUI, &loading, &connect})
      *p = make("panel", canvas, false);
    timebar = add<engine::Text>(make("Timer", canvas), [](engine::Text&) {});
    objectiveText = add<engine::Text>(make("Objective", canvas), [](engine::Text&) {});
    mother = make("MotherControls");
    mother->setTag("Player");
    mother->setPosition({0, 6.98f, 0});
    make("Body", mother);
    make("Skirt", mother);
    motherAnim = animator(mother, "mother");
    motherBox = add<engine::BoxCollider>(mother, [](engine::BoxCollider&) {});
    carControls = make("CarControls", nullptr, false);
    carCam = make("CarCam", nullptr, false);
    tpCam = make("TPCam");
    managerObject = make("Manager", nullptr, false);
    manager = managerObject->addComponent<game::Manager>();
    manager->PlayerAnim = motherAnim;
    manager->Complete = complete;
    manager->failed = failed;
    manager->pause = pause;
    manager->pause2 = pause2;
    manager->viewingAd = viewingAd;
    manager->DriveCarbtn = driveBtn;
    manager->MotherControls = mother;
    manager->CarControls = carControls;
    manager->LoadingImage = loading;
    manager->CarCam = carCam;
    manager->TPCam = tpCam;
    manager->CarUI = carUI;
    handlerObject = make("LevelHandler", nullptr, false);
    for (int k = 0; k < 10; ++k) {
      engine::Object* r = make("Level" + std::to_string(k), handlerObject, false);
      if (k == level) levelRoot = r;
    }
    spawns = make("Spawnpoints");
    for (int k = 0; k < 10; ++k)
      make("Spawn" + std::to_string(k), spawns)->setPosition({float(k), 6.98f, -3.0f});
    handler = handlerObject->addComponent<game::LevelHandler>();
    handler->Player = mother;
    handler->Spawnpoints = spawns;
    handler->levelTimings = {120, 240, 120, 180, 240, 150, 180, 120, 180, 240};
    for (int k = 0; k < 10; ++k) handler->objectives.push_back("objective " + std::to_string(k));
    handler->timebar = timebar;
    handler->ObjectiveText = objectiveText;
    handler->LevelFail = failed;
    handler->ConnectInternet = connect;
  }

  /// Wakes the manager and the handler; the first frame runs their starts (game stopped
  /// behind the objectives panel).
  void start() {
    managerObject->setActive(true);
    handlerObject->setActive(true);
    frame();
  }
  /// Start, then the objectives panel's OK: play begins.
  void startPlaying() {
    start();
    manager->ObjectivesOk();
  }

  void frame() { w().frame(kFrame); }
  /// Runs frames for `seconds` of run time.
  void run(double seconds) {
    int n = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < n; ++i) frame();
  }
  /// Runs frames until `done` holds (at most `limit` seconds of run time); true when it held.
  template <class F>
  bool runUntil(F done, double limit = 30) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  /// A task checkpoint cube of the level, with its interact button.
  engine::Object* cube(const std::string& name, glm::vec3 at, float yaw, bool active) {
    engine::Object* c = make(name, levelRoot, active);
    c->setPosition(at);
    c->setEulerAngles({0, yaw, 0});
    engine::Object* button = make(name + "Button", canvas, false);
    add<engine::BoxCollider>(c, [](engine::BoxCollider& b) { b.isTrigger = true; });
    add<game::CheckpointCube>(c, [&](game::CheckpointCube& k) { k.InteractButton = button; });
    return c;
  }
  /// The mother walks into a cube (the contact the physics step would deliver).
  void enter(engine::Object* cubeObject) {
    for (auto& comp : cubeObject->components()) comp->onTriggerEnter(*motherBox);
  }
  void leave(engine::Object* cubeObject) {
    for (auto& comp : cubeObject->components()) comp->onTriggerExit(*motherBox);
  }
  /// Enters the cube and presses its interaction button.
  void interact(engine::Object* cubeObject) {
    enter(cubeObject);
    manager->CheckTaskManager();
  }

  engine::MemorySettingsStore store;
  std::unique_ptr<engine::World> world =
      std::make_unique<engine::World>(engine::standardWorldContext());
  engine::Object *canvas = nullptr, *complete = nullptr, *failed = nullptr, *pause = nullptr,
                 *pause2 = nullptr, *viewingAd = nullptr, *driveBtn = nullptr, *carUI = nullptr,
                 *loading = nullptr, *connect = nullptr;
  engine::Object *mother = nullptr, *carControls = nullptr, *carCam = nullptr, *tpCam = nullptr;
  engine::Object *managerObject = nullptr, *handlerObject = nullptr, *levelRoot = nullptr,
                 *spawns = nullptr;
  engine::Animator* motherAnim = nullptr;
  engine::BoxCollider* motherBox = nullptr;
  engine::Text *timebar = nullptr, *objectiveText = nullptr;
  game::Manager* manager = nullptr;
  game::LevelHandler* handler = nullptr;

 private:
  engine::SettingsStore* previous_;
};

}  // namespace fdtest
