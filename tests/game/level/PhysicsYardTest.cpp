// The PhysicsYard scene loaded from its file: the bake, the mother on her motor, the agent.
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/components/EngineComponents.h"
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"
#include "engine/services/InputService.h"
#include "game/GameComponents.h"
#include "game/level/CharacterMovement.h"
#include "game/vehicles/MotorFunctions.h"
#include "support/ComponentsFixture.h"

namespace game::test {
namespace {

// Loads the yard scene from the asset folder and steps it at 60 frames a second to try physics and
// navigation together. The constructor registers the component types, points the engine services
// at the fixture's own input and settings, and only then loads the scene. The tests steer by
// setting a component's input or destination and read back positions.
class Yard : public engine::test::ComponentsTest {
 protected:
  Yard() {
    engine::Registry& reg = engine::Registry::instance();
    // The registry is shared by the whole process, so the types are registered only if an earlier
    // test has not done it.
    if (!reg.find("CharacterMovement")) {
      engine::registerEngineComponents(reg);
      registerGameComponents(reg);
    }
    engine::services().input = &input;
    engine::services().settings = &store;
    world->scenes().setSource(&data);
    world->scenes().setBuildList({"PhysicsYard"});
    EXPECT_TRUE(world->scenes().loadNow("PhysicsYard"));
    mother = world->find("Mother");
  }
  ~Yard() override {
    // The scene goes first, while input and settings are still in place for its components. These
    // members are destroyed before the base class, so the service pointers must be cleared here.
    world->unloadScene();
    engine::services().input = nullptr;
    engine::services().settings = nullptr;
  }
  engine::InputService input;
  engine::MemorySettingsStore store;
  engine::SceneData data{std::string(FD_SOURCE_DIR) + "/assets", engine::Registry::instance()};
  engine::Object* mother = nullptr;
};

TEST_F(Yard, BakesAMeshAndTheMotherLandsOnTheFloor) {
  EXPECT_TRUE(navigation->hasMesh(navigationSystem->mesh()));
  ASSERT_TRUE(mother);
  frames(60, 1.0f / 60);
  auto* motor = mother->get<MotorFunctions>();
  EXPECT_TRUE(motor->isGrounded);
  EXPECT_NEAR(mother->position().y, 0.0f, 0.05f);
  EXPECT_LT(motor->fallVelocity, 0.0f) << "kept from the landing";
}

TEST_F(Yard, TheMotherRunsUpTheStairsAndStopsAtTheNorthWall) {
  // Half a second for the mother to settle before she is moved to the foot of the run.
  frames(30, 1.0f / 60);
  mother->local().position = {-4, 0, 6};
  mother->get<CharacterMovement>()->Vertical = 1;
  float top = 0;
  for (int i = 0; i < 60 * 4; ++i) {
    frames(1, 1.0f / 60);
    // Height is sampled only in this narrow band of z, so the peak is that of one step and not of
    // the whole climb.
    if (mother->position().z > 10.7f && mother->position().z < 11.3f)
      top = std::max(top, mother->position().y);
  }
  EXPECT_NEAR(top, 0.8f, 0.06f) << "on the fourth step";
  // She ends 0.35 short of the wall at z 20, at 19.65, and back at floor height.
  EXPECT_NEAR(mother->position().z, 20.0f - 0.35f, 0.05f);
  EXPECT_NEAR(mother->position().y, 0.0f, 0.05f);
}

TEST_F(Yard, TheAgentWalksRoundTheObstacleToItsStoppingDistance) {
  auto* agent = world->find("Agent")->get<engine::NavMeshAgent>();
  const glm::vec3 goal(0, 0, -6);
  ASSERT_TRUE(agent->SetDestination(goal));
  for (int i = 0; i < 60 * 20 && !agent->hasArrived(); ++i) {
    frames(1, 1.0f / 60);
    glm::vec3 p = agent->object().position();
    // Checked on each frame, so cutting through the box for even one frame fails; the loop gives
    // up after 1200 frames, or 20 s.
    ASSERT_FALSE(p.x > -7 && p.x < -5 && p.z > -9 && p.z < -3)
        << "inside the obstacle at frame " << i;
  }
  EXPECT_TRUE(agent->hasArrived());
  glm::vec3 p = agent->object().position();
  // Only the distance across the ground counts: the 0.5 stopping distance plus a 0.05 margin.
  EXPECT_LE(glm::length(glm::vec2(p.x - goal.x, p.z - goal.z)), 0.5f + 0.05f);
}

}  // namespace
}  // namespace game::test
