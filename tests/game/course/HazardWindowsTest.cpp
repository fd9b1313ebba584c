// The hazard flags of the course vehicles: the windows at their bounds, what each window
// pauses, and the Plane and Rail that stay on once reached.
#include "game/course/HelicopterModeStones.h"
#include "game/course/Stones.h"

#include "CourseFixture.h"

namespace fdtest {
namespace {

using game::HelicopterModeStones;
using game::Stones;

// Checks at which z the course vehicles report a hazard and what that does to the scene. The first
// two tests call the static window functions with single values and need no world. The others put
// Stones on a bike, move it with at() and read the flag, the animators, the plane and the rail
// after one frame. Since state carries over from one position to the next, the order of the moves
// is part of each test.
TEST(HelicopterWindows, BoundsAreInsideAndTheLastWindowHasNoEnd) {
  struct Case {
    float z;
    bool hazard;
  };
  // Values come in pairs around a bound: 1430 is inside and 1430.5 outside, 1400 inside and 1399.5
  // outside. From -11080 downward everything is a hazard, as -50000 shows.
  const Case cases[] = {{1430, true},    {1430.5f, false}, {1400, true},   {1399.5f, false},
                        {935, true},     {849.9f, false},  {0, true},      {-1560, true},
                        {-3950, true},   {-3951, false},   {-6245, true},  {-9500, true},
                        {-11079, false}, {-11080, true},   {-11081, true}, {-50000, true},
                        {2000, false},   {-5000, false},   {-10000, false}};
  for (const Case& c : cases)
    EXPECT_EQ(HelicopterModeStones::inHazardWindow(c.z), c.hazard) << "z = " << c.z;
}

// As a float, -4802.6 is really about -4802.6001, and -4585.07 is about -4585.0698, so in double
// precision both fall just outside B4. Compared as floats they would equal the bounds and count as
// inside. The next float, -4585.0703, is inside.
TEST(StonesWindows, FirstWindowDecidesAndB4IsComparedInDoublePrecision) {
  using P = Stones::Pause;
  struct Case {
    float z;
    P pause;
  };
  const Case cases[] = {
      {1430, P::Vehicles},
      {1430.5f, P::None},
      {-200, P::Vehicles},
      {-3794, P::Vehicles},
      {-3795, P::None},
      {-3950, P::None},
      {-4700, P::Group},
      {-4585, P::None},
      {-4803, P::None},
      {-4802.59f, P::Group},
      {-9376, P::Group},
      {-10100, P::Group},
      {-11000, P::Group},
      {-11001, P::None},
      {-11080, P::None},
      {-6227, P::Group},
      // The nearest floats to B4's bounds lie just outside them once widened to double.
      {-4802.6f, P::None},
      {-4585.07f, P::None},
      {-4585.0703f, P::Group}};
  for (const Case& c : cases) EXPECT_EQ(Stones::windowAt(c.z), c.pause) << "z = " << c.z;
}

// The bike starts at z 2000, outside every window, and Stones gets its plane and rail before the
// first frame. Plane and rail animator begin switched off, so a later change can only come from
// the component.
class StonesOnTheVehicle : public CourseTest {
 protected:
  StonesOnTheVehicle() {
    bike = make("Bike", {0, 0, 2000});
    bike->setTag("bicycle");
    car1 = animated("Car1", {5, 0, 0}, "Vehicles");
    car2 = animated("Car2", {5, 0, -100}, "Vehicles");
    group = animated("Group", {0, 0, -500}, "AllVehicles");
    plane = make("Plane", {0, 50, -900});
    plane->setActive(false);
    rail = animated("Rail", {10, 0, -1200});
    rail->get<engine::Animator>()->setEnabled(false);
    stones = bike->addComponent<Stones>();
    stones->Plane = plane;
    stones->Rail = rail;
  }
  // The flag and the animators follow the position only when a frame runs, so each move is
  // followed by one.
  void at(float z) {
    bike->setPosition({0, 0, z});
    frames(1);
  }
  engine::Object *bike, *car1, *car2, *group, *plane, *rail;
  Stones* stones;
};

TEST_F(StonesOnTheVehicle, VehicleWindowsPauseTheVehiclesAndGroupWindowsOnlyTheGroup) {
  at(2000);
  // The list is filled from the tag when the component starts. The group has another tag and must
  // not be counted.
  ASSERT_EQ(stones->Vehicles.size(), 2u);
  EXPECT_TRUE(stones->Vehicles_State);
  at(1415);  // A1
  EXPECT_FALSE(stones->Vehicles_State);
  EXPECT_FALSE(animating(car1));
  EXPECT_FALSE(animating(car2));
  EXPECT_TRUE(animating(group));
  // -4585 lies above B4's upper bound of -4585.07, so no window applies and the vehicles are
  // switched on again.
  at(-4585);  // just past B4: the vehicles run again
  EXPECT_TRUE(stones->Vehicles_State);
  EXPECT_TRUE(animating(car1));
  at(-4700);  // B4
  EXPECT_FALSE(stones->Vehicles_State);
  EXPECT_FALSE(animating(group));
  EXPECT_TRUE(animating(car1)) << "a group window leaves the vehicles as they are";
  at(-4803);
  EXPECT_TRUE(stones->Vehicles_State);
  EXPECT_FALSE(animating(group)) << "nothing turns the group back on";
}

// Leaving a window raises the flag only if there are vehicles to run again. With an empty list it
// stays false at 1000, although that is outside the windows.
TEST_F(StonesOnTheVehicle, WithNoVehiclesTheFlagKeepsItsValueOutsideTheWindows) {
  world->destroy(car1);
  world->destroy(car2);
  frames(1);
  // Called by hand after the frame that removes the cars, so that the list is gathered again
  // without them.
  stones->start();
  at(1415);
  EXPECT_FALSE(stones->Vehicles_State);
  at(1000);
  EXPECT_FALSE(stones->Vehicles_State);
}

TEST_F(StonesOnTheVehicle, PlaneAndRailComeOnAtTheirDistancesAndStayOnGoingBack) {
  struct Step {
    float z;
    bool plane, rail;
  };
  // Both distances are inclusive: the plane comes on at -865 but not at -864.9, the rail at -1200
  // but not at -1199. The last two steps go back up the course, where both must stay on.
  const Step ride[] = {{0, false, false},    {-864.9f, false, false}, {-865, true, false},
                       {-1199, true, false}, {-1200, true, true},     {-100, true, true},
                       {1500, true, true}};
  for (const Step& s : ride) {
    at(s.z);
    EXPECT_EQ(plane->activeSelf(), s.plane) << "z = " << s.z;
    EXPECT_EQ(animating(rail), s.rail) << "z = " << s.z;
  }
}

// The rail's start is a field and not a fixed number: with -300 it is still at -299 and runs at
// -300, far before the usual -1200.
TEST_F(StonesOnTheVehicle, RailsDistanceMovesTheRailsStart) {
  stones->RailsDistance = -300;
  at(-299);
  EXPECT_FALSE(animating(rail));
  at(-300);
  EXPECT_TRUE(animating(rail));
}

}  // namespace
}  // namespace fdtest
