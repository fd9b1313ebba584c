// The falling stones: held until the vehicle's flag reads 0, released after their wait,
// falling under physics and never held again; a stone with no flag to read stays put.
#include "engine/core/Log.h"
#include "game/course/HelicopterModeStones.h"
#include "game/course/Stone_Activation.h"
#include "game/course/Stones.h"

#include "CourseFixture.h"

namespace fdtest {
namespace {

using game::Stone_Activation;

// Follows a falling stone from held to released, as decided by the hazard flag on the vehicle.
// Each test creates a tagged vehicle with one of the two flag components and a kinematic stone,
// then moves the vehicle into or out of a window and steps frames. Which component the stone reads
// depends on the scene name, so inScene has to come before the stone is made. Held means that the
// stone's body is kinematic.
class Stone : public CourseTest {
 protected:
  void makeVehicle(bool helicopter) {
    vehicle = make("Vehicle", {0, 0, 2000});
    vehicle->setTag("bicycle");
    if (helicopter) vehicle->addComponent<game::HelicopterModeStones>();
    else vehicle->addComponent<game::Stones>();
  }
  // The stone hangs at height 20 and eight units to the side, so it falls freely without touching
  // the vehicle. The wait time is set before the first frame runs.
  Stone_Activation* makeStone(float waitTime) {
    engine::Object* s = body("Stone", {8, 20, 1410}, {2, 2, 2}, true, true);
    auto* a = s->addComponent<Stone_Activation>();
    a->waitTime = waitTime;
    return a;
  }
  static bool held(Stone_Activation* s) { return s->rigidBody->isKinematic; }
  engine::Object* vehicle = nullptr;
};

// Release takes two frames even without a wait: the flag reads 0 in the first and the stone is let
// go in the next. After that, neither leaving the window nor entering it again holds the stone.
TEST_F(Stone, WithNoWaitFallsTheFrameAfterTheFlagReadsZeroAndIsNeverHeldAgain) {
  makeVehicle(false);
  Stone_Activation* stone = makeStone(0);
  frames(10);
  EXPECT_TRUE(held(stone));
  EXPECT_NEAR(stone->object().position().y, 20, 1e-4);
  vehicle->setPosition({0, 0, 1420});  // in the first window
  frames(1);
  EXPECT_TRUE(held(stone)) << "the frame the flag reads 0";
  frames(1);
  EXPECT_FALSE(held(stone));
  vehicle->setPosition({0, 0, 1000});  // out of the windows again
  // Half a second of free fall is about 1.2 units, which takes the stone from 20 to below 19.
  frames(25);
  EXPECT_FALSE(held(stone));
  EXPECT_LT(stone->object().position().y, 19.0f) << "falls under gravity";
  vehicle->setPosition({0, 0, 1420});
  frames(5);
  EXPECT_FALSE(held(stone));
}

TEST_F(Stone, WaitsItsWaitTimeInGameTime) {
  makeVehicle(false);
  Stone_Activation* stone = makeStone(1.0f);
  vehicle->setPosition({0, 0, 1420});
  frames(1);
  // With a wait of 1 s, 49 frames of 0.02 s are one short. The 100 frozen frames add nothing, and
  // the two after them bring the total to 1.02 s.
  frames(49);  // 0.98 s after the flag was first seen
  EXPECT_TRUE(held(stone));
  world->time().timeScale = 0;
  frames(100);
  EXPECT_TRUE(held(stone)) << "no game time passes while frozen";
  world->time().timeScale = 1;
  frames(2);
  EXPECT_FALSE(held(stone));
}

TEST_F(Stone, ReadsTheHelicopterFlagOnlyInTheHelicopterScene) {
  struct Case {
    const char* scene;
    bool helicopter;
    bool falls;
  };
  // -3900 is in the helicopter's sixth window but in no window of Stones.
  const Case cases[] = {{"HeliCopterMode", true, true},
                        {"GamePlayForest", false, false},
                        {"HeliCopterMode", false, false},
                        {"Train_Mode", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::string(c.helicopter ? " with" : " without") + " the helicopter");
    inScene(c.scene);
    makeVehicle(c.helicopter);
    Stone_Activation* stone = makeStone(0);
    vehicle->setPosition({0, 0, -3900});
    frames(3);
    EXPECT_EQ(!held(stone), c.falls);
    // Both objects must be gone before the next case, or its stone could find the old vehicle by
    // tag.
    world->destroy(vehicle);
    world->destroy(&stone->object());
    frames(1);
  }
}

// In both cases the stone gives up for good: it stays kinematic at height 20 and logs one line,
// not one per frame.
TEST_F(Stone, WithoutAVehicleOrItsFlagStaysInPlaceAndSaysSoOnce) {
  struct Case {
    bool vehicle;
    const char* line;
  };
  const Case cases[] = {{false, "no vehicle tagged bicycle; the stone stays in place"},
                        {true, "the vehicle has no hazard flag to read; the stone stays in place"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    engine::LogCapture logs;
    engine::Object* v = nullptr;
    if (c.vehicle) {
      // 1420 is inside the first window, so only the absence of a flag component keeps this stone
      // up.
      v = make("Vehicle", {0, 0, 1420});
      v->setTag("bicycle");
    }
    Stone_Activation* stone = makeStone(0);
    frames(20);
    EXPECT_TRUE(held(stone));
    EXPECT_NEAR(stone->object().position().y, 20, 1e-4);
    EXPECT_EQ(logs.count(c.line), 1);
    if (v) world->destroy(v);
    world->destroy(&stone->object());
    frames(1);
  }
}

}  // namespace
}  // namespace fdtest
