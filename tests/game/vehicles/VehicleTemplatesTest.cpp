// The shipped vehicle templates against the screens that choose them: the bike and rider
// bought on the carousels are the ones that ride, in the carousels' order; the visible
// wheels follow the rig's; the rotors spin.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/components/render/MeshRenderer.h"
#include "engine/components/render/ModelRenderer.h"
#include "engine/core/Log.h"
#include "game/selection/truckSelection.h"
#include "game/vehicles/BikeCamera.h"
#include "game/vehicles/CycleWheelMovement.h"
#include "game/vehicles/RotateWheel.h"
#include "game/vehicles/VehicleWheels.h"
#include "game/vehicles/VehicleYardFixture.h"
#include "game/vehicles/VellExtensionMultiPlayerBike.h"
#include "game/vehicles/controlHub.h"

namespace game::test {
namespace {

// Loads the shipped scenes and compares what their components show with what the player chose or
// the physics did. The carousel test first reads model names from the selection scenes, then
// stores a choice in GameConstant and loads the yard, which must happen in that order for the
// choice to be in force at start. The wheel and rotor tests compare rotations as quaternions after
// a set number of frames. The last test builds its own cart to cover wheels that have no body to
// act on.
class VehicleTemplatesTest : public VehicleYardFixture {
 protected:
  /// The models of a carousel's vehicles, in its order.
  std::vector<std::string> carousel(const std::string& scene) {
    // Replaces the fixture's build list to admit the selection scene, and keeps the yards in it
    // because the caller loads one afterwards.
    world->scenes().setBuildList({scene, "VehicleYard", "VehicleYardHelicopter"});
    std::vector<std::string> models;
    // A failed load returns an empty list, which the caller's size assertions turn into a failure.
    if (!world->scenes().loadNow(scene)) return models;
    for (const auto& t : world->findFirst<truckSelection>()->trucks)
      models.push_back(t->get<engine::ModelRenderer>()->model.name);
    return models;
  }
};

TEST_F(VehicleTemplatesTest, EachCarouselChoiceRidesTheSameBikeAndRider) {
  const std::vector<std::string> bikes = carousel("BikeSelection");
  const std::vector<std::string> riders = carousel("PlayerSelection");
  ASSERT_EQ(bikes.size(), 4u);
  ASSERT_EQ(riders.size(), 3u);
  for (std::size_t b = 0; b < bikes.size(); ++b) {
    // Riders wrap round: the fourth bike (b = 3) rides with r = 0, stored below as bike 4 and
    // player 1, since the stored choices count from one.
    const std::size_t r = b % riders.size();
    GameConstant::currentBike = static_cast<int32_t>(b + 1);  // as SelectButtonClicked stores
    GameConstant::currentPlayer = static_cast<int32_t>(r + 1);
    engine::Object* bike = load("VehicleYard");
    auto* cwm = bike->get<CycleWheelMovement>();
    auto* riding = bike->get<VellExtensionMultiPlayerBike>();
    // Whole lists are compared, so a second visible bike or seated rider fails just as a wrong one
    // does.
    std::vector<std::string> shown, seated;
    for (const auto& m : cwm->bikes)  // a model shows when its frame's first part does
      if (m->getInChildren<engine::MeshRenderer>(true)->enabled()) shown.push_back(m->name());
    for (const auto& p : riding->players)
      if (p->activeSelf()) seated.push_back(p->get<engine::ModelRenderer>()->model.name);
    EXPECT_EQ(shown, std::vector<std::string>{bikes[b]}) << "bike " << b + 1;
    EXPECT_EQ(seated, std::vector<std::string>{"rider_" + riders[r]}) << "rider " << r + 1;
    // Compares pointers: the camera must hold the seated rider's own object, not another with the
    // same model.
    EXPECT_EQ(world->findFirst<BikeCamera>()->BikerMan, riding->players[r]);
  }
}

TEST_F(VehicleTemplatesTest, TheVisibleWheelsTurnWithTheRigsWheels) {
  engine::Object* bike = load("VehicleYard");
  auto* cwm = bike->get<CycleWheelMovement>();
  const glm::quat before = cwm->cycleWheelBack->rotation();
  bike->get<controlHub>()->Accelerate(1);
  // Steering as well as throttle, so the front pair is compared while turned to the side too.
  bike->get<controlHub>()->RightLeftMove(0.5f);
  frames(37);
  for (auto [rig, shown] : {std::pair{&cwm->WheelFront, &cwm->cycleWheelFront},
                            std::pair{&cwm->WheelBack, &cwm->cycleWheelBack}}) {
    // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999 allows
    // about 1.6 degrees between the two.
    const float d = glm::dot((*rig)->rotation(), (*shown)->rotation());
    EXPECT_GT(std::abs(d), 0.9999f) << (*shown)->name() << " has its rig wheel's rotation";
  }
  // Below 0.99 means more than about 16 degrees from the start. A wheel close to a whole number of
  // turns would fail as well, so the frame count and throttle above matter.
  EXPECT_LT(std::abs(glm::dot(before, cwm->cycleWheelBack->rotation())), 0.99f) << "it rolled";
}

TEST_F(VehicleTemplatesTest, RotorsSpinBackwardsAboutTheirOwnXAxisAtTheirSpeed) {
  load("VehicleYardHelicopter");
  engine::Object* rotor = world->findPath("/Helicopter/Body/Rotor");
  ASSERT_TRUE(rotor);
  const float speed = rotor->get<RotateWheel>()->speed;
  const glm::quat start = rotor->local().rotation;
  frames(5);  // 0.1 s
  // Start's inverse on the left leaves the turn in the rotor's own frame, so its tilt in the scene
  // does not affect the axis.
  const glm::quat turned = glm::inverse(start) * rotor->local().rotation;
  // The angle is known only within one turn, hence the remainder: a speed of 4000 would turn 400
  // degrees in 0.1 s and be compared as 40.
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), std::fmod(speed * 0.1f, 360.0f), 0.5f);
  const glm::vec3 axis = glm::axis(turned);
  EXPECT_NEAR(axis.x, -1.0f, 1e-3f) << "backwards about its own X";
}

TEST_F(VehicleTemplatesTest, WheelsWithoutABodyToCarrySayItOnce) {
  engine::Object* cart = box("Cart", {0, 1, 0}, {1, 0.5f, 2});  // static: no Rigidbody
  engine::Object* wheel = make("Wheel", {0, -0.5f, 1}, cart);
  auto* wheels = cart->addComponent<VehicleWheels>();
  wheels->wheels = {wheel};
  wheels->awake();  // added after the cart went live: read the wheel as a load would
  // Capture starts after awake, so the single line counted is what ten frames produce together.
  engine::LogCapture log;
  frames(10);
  EXPECT_EQ(log.count("VehicleWheels /Cart: the wheels need a dynamic Rigidbody with a "
                      "collider on this object"),
            1);
  EXPECT_FALSE(wheels->setInput(0, 100.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace game::test
