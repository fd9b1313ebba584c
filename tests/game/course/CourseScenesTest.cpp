// The three courses loaded from their files: what each ride needs is in place, and the
// streamer keeps only the chunks near the vehicle active.
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/components/EngineComponents.h"
#include "engine/components/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"
#include "engine/services/InputService.h"
#include "game/GameComponents.h"
#include "game/course/CourseRun.h"
#include "game/course/CourseStreamer.h"
#include "game/course/HelicopterModeStones.h"
#include "game/course/NextDestination.h"
#include "game/course/Stone_Activation.h"
#include "game/course/Stones.h"
#include "game/course/setXAxisForNavMesh.h"
#include "game/world/CheckPoint.h"
#include "support/ComponentsFixture.h"

namespace fdtest {
namespace {

// Loads each of the three course scenes from the asset folder and checks that a ride could take
// place in it. The fixture registers the component types, connects input and settings to the
// global services and gives the scene manager its data source; the test then loads a scene, steps
// it and looks through the streamer's chunks. Inactive chunks are searched too, since only a few
// are active at a time. Each scene is unloaded before the next one is loaded.
class CourseScene : public engine::test::ComponentsTest {
 protected:
  CourseScene() {
    engine::Registry& reg = engine::Registry::instance();
    // The registry is one instance for the whole process, so the types are registered by the first
    // test that finds them absent and not again after that.
    if (!reg.find("Stones")) {
      engine::registerEngineComponents(reg);
      game::registerGameComponents(reg);
    }
    engine::services().input = &input;
    engine::services().settings = &store;
    world->scenes().setSource(&data);
  }
  // The scene goes first, while the services are still set. The pointers are then cleared because
  // they refer to members of this fixture, which are about to be destroyed.
  ~CourseScene() override {
    world->unloadScene();
    engine::services().input = nullptr;
    engine::services().settings = nullptr;
  }
  /// Every component of type T in the course's chunks, active or not.
  template <class T>
  std::vector<T*> inChunks(const game::CourseStreamer& s) {
    std::vector<T*> out;
    // An entry may be empty; such entries are skipped.
    for (const auto& c : s.chunks)
      if (c) c->getAllInChildren<T>(out, true);
    return out;
  }
  engine::InputService input;
  engine::MemorySettingsStore store;
  // This member is built before the constructor body registers the types. That is early enough,
  // because no scene is loaded until the test runs.
  engine::SceneData data{std::string(FD_SOURCE_DIR) + "/assets", engine::Registry::instance()};
};

TEST_F(CourseScene, EachCourseHasItsVehicleHazardsFinishAndStreamsItsChunks) {
  struct Case {
    const char* scene;
    bool helicopter;
    bool traffic;
  };
  for (const Case& c : {Case{"GamePlayForest", false, true}, Case{"Train_Mode", false, true},
                        Case{"HeliCopterMode", true, false}}) {
    SCOPED_TRACE(c.scene);
    world->scenes().setBuildList({c.scene});
    ASSERT_TRUE(world->scenes().loadNow(c.scene));
    frames(2);
    engine::Object* v = world->findWithTag("bicycle");
    ASSERT_TRUE(v);
    game::CourseRun* run = game::CourseRun::instance;
    ASSERT_TRUE(run);
    EXPECT_EQ(run->vehicle.get(), v);
    // The ride goes toward smaller z and has to be more than 1000 long: a vehicle at 0 needs a
    // finish below -1000.
    EXPECT_LT(run->finishZ(), v->position().z - 1000.0f);
    if (c.helicopter) {
      auto* h = v->get<game::HelicopterModeStones>();
      ASSERT_TRUE(h);
      EXPECT_TRUE(h->Levelfail);
    } else {
      auto* s = v->get<game::Stones>();
      ASSERT_TRUE(s);
      EXPECT_TRUE(s->Plane && s->Rail);
      EXPECT_FALSE(s->Vehicles.empty()) << "animated vehicles found at start";
    }
    auto* streamer = world->findFirst<game::CourseStreamer>();
    ASSERT_TRUE(streamer);
    EXPECT_GT(streamer->activeChunks(), 0);
    // The upper limit shows that streaming works: a streamer that left everything on would exceed
    // five in a long course.
    EXPECT_LE(streamer->activeChunks(), 5) << "of " << streamer->chunks.size();
    engine::Object* sound = world->find("Checkpoint Sound");
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->get<engine::AudioSource>());
    EXPECT_GE(inChunks<game::CheckPoint>(*streamer).size(), 10u);
    const auto stones = inChunks<game::Stone_Activation>(*streamer);
    EXPECT_GE(stones.size(), 20u);
    // A stone that is not kinematic at load would drop before any vehicle came near, so each one
    // is checked and named by its path.
    for (auto* s : stones) {
      auto* rb = s->object().get<engine::Rigidbody>();
      ASSERT_TRUE(rb) << s->object().path();
      EXPECT_TRUE(rb->isKinematic) << s->object().path() << " is held until it falls";
    }
    EXPECT_EQ(inChunks<game::NextDestination>(*streamer).size(), c.traffic ? 4u : 0u);
    EXPECT_EQ(inChunks<game::setXAxisForNavMesh>(*streamer).empty(), !c.traffic);
    if (c.traffic) {  // the village's traffic drives on the course's navigation mesh
      engine::Object* village = inChunks<game::NextDestination>(*streamer)[0]->object().parent();
      // The village may be far from the vehicle, and a running streamer would switch it off again.
      // Disabling it first lets the traffic drive for the whole measurement.
      streamer->setEnabled(false);
      village->setActive(true);
      engine::Object* car = village->findChild("Traffic car");
      ASSERT_TRUE(car);
      const glm::vec3 from = car->position();
      frames(100);
      // Having a path is not enough; the car must really have covered more than five units from
      // where it stood.
      EXPECT_GT(glm::distance(from, car->position()), 5.0f);
    }
    world->unloadScene();
  }
}

}  // namespace
}  // namespace fdtest
