// The bike controls' record: each operation's writes, the "Reverse Button" log line, the
// reverse flag cleared at start, and ResetScene reloading the scene by its build position.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/StandardWorld.h"
#include "game/vehicles/VehicleYardFixture.h"
#include "game/vehicles/controlHub.h"

namespace game::test {
namespace {

// Checks controlHub at two levels. The table test sets known values on a hub in a bare world, runs
// one operation and compares a six-field snapshot, so an unexpected write fails as surely as a
// missing one. A second test runs one frame to see what start does and what the button logs.
// ResetScene needs a real scene list, so its test uses the yard fixture and looks the bike up
// again after the reload.
struct HubState {
  float Vertical, VerticalMassShift, Horizontal, HorizontalMassShift;
  bool reverse, rearBrakeOn;
  // Exact float comparison is fine here because the operations are expected to store their
  // argument unchanged, not compute with it.
  bool operator==(const HubState&) const = default;
};

// The order must match HubState's declaration: the four floats are filled by position, and two
// swapped ones would still compile.
HubState stateOf(const controlHub& h) {
  return {h.Vertical, h.VerticalMassShift, h.Horizontal, h.HorizontalMassShift,
          h.reverse,  h.rearBrakeOn};
}

// op is a plain function pointer, so the table's lambdas may not capture anything.
struct OpCase {
  const char* name;
  void (*op)(controlHub&);
  HubState after;  // from Vertical 0.3, Horizontal -0.2 (mass shifts alike), reverse and
                   // rear brake as given below
  bool reverseBefore, brakeBefore;
};

class controlHubOpTest : public ::testing::TestWithParam<OpCase> {};

TEST_P(controlHubOpTest, WritesTheseFields) {
  engine::World world(engine::standardWorldContext());
  auto* hub = world.create("Bike")->addComponent<controlHub>();
  // The two axes start at different non-zero values, so a write to the wrong axis or a stray reset
  // to zero shows up.
  hub->Vertical = hub->VerticalMassShift = 0.3f;
  hub->Horizontal = hub->HorizontalMassShift = -0.2f;
  // No frame is run before the operation: start clears reverse, which would spoil the cases that
  // begin with it true.
  hub->reverse = GetParam().reverseBefore;
  hub->rearBrakeOn = GetParam().brakeBefore;
  GetParam().op(*hub);
  EXPECT_EQ(stateOf(*hub), GetParam().after);
}

// Accelerate(0.8) from true, true expects 0.8 in both vertical fields, -0.2 kept in both
// horizontal ones, reverse cleared and the rear brake still on. Flags start opposite to the
// expected result where the operation must change them. Case names become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, controlHubOpTest,
                         ::testing::Values(OpCase{"Accelerate",
                                                  [](controlHub& h) { h.Accelerate(0.8f); },
                                                  {0.8f, 0.8f, -0.2f, -0.2f, false, true},
                                                  true,
                                                  true},
                                           OpCase{"Reverse",
                                                  [](controlHub& h) { h.Reverse(-1.0f); },
                                                  {-1.0f, -1.0f, -0.2f, -0.2f, true, false},
                                                  false,
                                                  false},
                                           OpCase{"ReverseUp",
                                                  [](controlHub& h) { h.ReverseUp(0.0f); },
                                                  {0.0f, 0.0f, -0.2f, -0.2f, false, true},
                                                  true,
                                                  true},
                                           OpCase{"RightLeftMove",
                                                  [](controlHub& h) { h.RightLeftMove(1.0f); },
                                                  {0.3f, 0.3f, 1.0f, 1.0f, true, false},
                                                  true,
                                                  false},
                                           OpCase{"ReverseButton",
                                                  [](controlHub& h) { h.reverseButtonClicked(); },
                                                  {0.3f, 0.3f, -0.2f, -0.2f, true, true},
                                                  false,
                                                  false},
                                           OpCase{"ReverseButtonUp",
                                                  [](controlHub& h) { h.reverseButtonClickedUp(); },
                                                  {0.3f, 0.3f, -0.2f, -0.2f, false, false},
                                                  true,
                                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(controlHub, TheReverseButtonLogsItsLineAndStartClearsReverse) {
  engine::World world(engine::standardWorldContext());
  auto* hub = world.create("Bike")->addComponent<controlHub>();
  // Set before the first frame, because start runs within that frame and has to find something to
  // clear.
  hub->reverse = true;
  world.frame(0.02f);
  EXPECT_FALSE(hub->reverse) << "cleared at start";
  // Opened after the first frame, so start-up lines stay out of the exact list compared below.
  engine::LogCapture log;
  hub->reverseButtonClicked();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Reverse ButtonTrue"});
}

class ResetSceneTest : public VehicleYardFixture {};

TEST_F(ResetSceneTest, ReloadsTheSceneByItsBuildPosition) {
  // Puts the yard at position 1, so a reset that always loaded position 0 would bring up Splash
  // and fail.
  world->scenes().setBuildList({"Splash", "VehicleYard"});
  engine::Object* bike = load("VehicleYard");
  bike->get<controlHub>()->Accelerate(1);
  frames(60);
  // Makes sure the bike has really left the start; otherwise the position check after the reset
  // would prove nothing.
  ASSERT_GT(bike->position().z, 1.0f);
  // Opened after load, whose own scene loading must not add to the count.
  engine::LogCapture log;
  bike->get<controlHub>()->ResetScene();
  // Gives the requested reload frames to happen in. The old bike pointer must not be used from
  // here on, since its scene has been replaced.
  frames(2);
  EXPECT_EQ(log.count("scene loaded: VehicleYard (build position 1)"), 1);
  engine::Object* again = world->findWithTag("bicycle");
  ASSERT_TRUE(again);
  EXPECT_NEAR(again->position().z, 0.0f, 0.05f) << "a fresh bike at the start";
  // The old hub held 1, so 0 shows that the record is new and not carried over.
  EXPECT_EQ(again->get<controlHub>()->Vertical, 0.0f);
}

}  // namespace
}  // namespace game::test
