// The keys and gamepad reach the vehicles through the input bindings and the controlHub
// record: the truck and the helicopter of their templates, driven by keys in their yards.

#include <glm/geometric.hpp>

#include "engine/components/ui/CanvasGroup.h"
#include "engine/services/InputBindings.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/LightsManager.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/VehicleWheels.h"
#include "game/vehicles/VehicleYardFixture.h"
#include "game/vehicles/controlHub.h"

namespace game::test {
namespace {

// Presses named keys and follows their effect through the bindings and the record to the bike,
// truck and helicopter. Keys set through the input service stay down until they are released, so
// long drives set them directly and step many frames. The key helper is for single presses: it
// changes one key, runs one step and then opens the next input frame. Results are read from the
// record, the controllers, the lights and the objects' transforms.
class VehicleControlsTest : public VehicleYardFixture {
 protected:
  void key(const char* name, bool down) {
    // The step comes before beginFrame, so the components run within the input frame in which the
    // key changed.
    ASSERT_TRUE(input.setKey(name, down)) << name;
    frames(1);
    input.beginFrame();
  }
  // The y of the turned up vector is the cosine of the tilt: 1 when upright, 0 on the side,
  // negative upside down. A value above 0.99 means less than about 8 degrees, below 0.5 more than
  // 60.
  static float up(const engine::Object* o) { return (o->rotation() * glm::vec3(0, 1, 0)).y; }
};

TEST_F(VehicleControlsTest, KeysWriteTheRecordWhenTheyChange) {
  engine::Object* bike = load("VehicleYard");
  auto* hub = bike->get<controlHub>();
  struct Step {
    const char* key;
    bool down;
    float vertical, horizontal;
    bool reverse, rearBrake;
  };
  // The rows build on each other, as a key stays down until its own release. D is pressed while
  // Down is held, so steering must survive the release of Down. Releasing PadRight, which was not
  // down, must leave Horizontal at 1 because D still holds it.
  for (Step s : {Step{"W", true, 1, 0, false, false}, Step{"W", false, 0, 0, false, false},
                 Step{"Down", true, -1, 0, true, false}, Step{"D", true, -1, 1, true, false},
                 Step{"Down", false, 0, 1, false, false}, Step{"Space", true, 0, 1, false, true},
                 Step{"PadRight", false, 0, 1, false, true}, Step{"D", false, 0, 0, false, true},
                 Step{"Space", false, 0, 0, false, false}}) {
    key(s.key, s.down);
    EXPECT_EQ(hub->Vertical, s.vertical) << s.key << " " << s.down;
    EXPECT_EQ(hub->VerticalMassShift, s.vertical);
    EXPECT_EQ(hub->Horizontal, s.horizontal) << s.key << " " << s.down;
    EXPECT_EQ(hub->reverse, s.reverse) << s.key << " " << s.down;
    EXPECT_EQ(hub->rearBrakeOn, s.rearBrake) << s.key << " " << s.down;
  }
  // No key is down by now, so writing the idle axes every step would turn this 0.5 back into 0.
  hub->Accelerate(0.5f);  // an on-screen button holds the throttle
  frames(5);
  EXPECT_EQ(hub->Vertical, 0.5f) << "an idle keyboard leaves the record alone";
}

TEST_F(VehicleControlsTest, TheTruckDrivesOnKeysAndARemappedResetPutsItBack) {
  engine::Object* truck = load("VehicleYardTruck");
  auto* ctl = truck->get<TruckController>();
  EXPECT_EQ(truck->get<VehicleWheels>()->contacts(), 4);
  EXPECT_NEAR(truck->position().y, 0.0f, 0.05f);
  input.setKey("W", true);
  frames(150);
  EXPECT_GT(truck->position().z, 15.0f);
  EXPECT_GT(ctl->speed, 8.0f);
  EXPECT_NEAR(truck->position().x, 0.0f, 0.2f);
  EXPECT_GT(up(truck), 0.99f);
  input.setKey("D", true);
  frames(60);
  EXPECT_GT(truck->position().x, 2.0f) << "D turns toward +x";
  input.setKey("W", false);
  input.setKey("D", false);

  input.setBinding(engine::Key::Reset, {{engine::scancode::I}, {}});
  // A roll of 120 degrees starts the truck past its side, with an up value of -0.5. The 60 steps
  // let it come to rest before the reset.
  truck->setRotation(glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 0, 1)));
  frames(60);
  ASSERT_LT(up(truck), 0.5f) << "on its side";
  key("I", true);
  key("I", false);
  frames(60);
  EXPECT_GT(up(truck), 0.99f);
  EXPECT_EQ(truck->get<VehicleWheels>()->contacts(), 4);
}

TEST_F(VehicleControlsTest, TheTruckLightKeysSwitchItsLights) {
  engine::Object* truck = load("VehicleYardTruck");
  auto* lights = truck->get<LightsManager>();
  ASSERT_TRUE(lights->headLight && lights->leftIndicator);
  key("L", true);
  EXPECT_TRUE(lights->headLight->activeSelf());
  // Released first, because the light reacts to a press and not to a key that is held.
  key("L", false);
  key("L", true);
  EXPECT_FALSE(lights->headLight->activeSelf()) << "each press switches";
  key("Z", true);
  EXPECT_TRUE(lights->leftIndicator->activeSelf());
  // Z is still down here, so the right indicator must replace the left one without waiting for its
  // release.
  key("X", true);
  EXPECT_FALSE(lights->leftIndicator->activeSelf());
  EXPECT_TRUE(lights->rightIndicator->activeSelf());

  // Game time stops, yet the step below must still update the buttons' visibility.
  world->time().timeScale = 0.0f;  // a panel is up
  frames(1);
  auto* group = world->findPath("/Truck/LightButtons")->get<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->alpha, 0.0f) << "the light buttons hide with the other controls";
}

TEST_F(VehicleControlsTest, TheHelicopterClimbsFliesAndTurnsAndNeverSinksIntoTheGround) {
  engine::Object* heli = load("VehicleYardHelicopter");
  auto* ctl = heli->get<HelicopterController>();
  const float ground = heli->position().y;
  // Asks for descent from the start, so the lower limit has to stop it, with 0.2 of slack for the
  // motion.
  input.setKey("LeftControl", true);
  frames(100);
  EXPECT_GE(heli->position().y, ctl->minHeight - 0.2f) << "held above the ground";
  input.setKey("LeftControl", false);
  input.setKey("PadRightShoulder", true);
  frames(100);
  input.setKey("PadRightShoulder", false);
  frames(40);  // the climb eases off
  EXPECT_GT(heli->position().y, ground + 5.0f);
  // Taken once the climb has eased off, as the level flight below must hold this height within 0.5
  // for 250 steps.
  const float height = heli->position().y;
  input.setKey("W", true);
  frames(250);
  EXPECT_GT(heli->position().z, 20.0f);
  EXPECT_NEAR(heli->position().y, height, 0.5f) << "level flight without lift";
  EXPECT_NEAR(ctl->speed, ctl->maxSpeed, 1.0f);
  // W stays down, so the turn is made in forward flight and shows as a drift in x.
  input.setKey("A", true);
  frames(50);
  EXPECT_LT(heli->position().x, -3.0f) << "A turns toward -x";
  EXPECT_GT(up(heli), 0.999f) << "the body banks, the rigid body stays level";
}

}  // namespace
}  // namespace game::test
