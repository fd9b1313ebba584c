// Each vehicle driven in its yard by the executable, from an input script's key
// commands, through the bindings and the controls record to the physics.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/Run.h"

namespace {

struct YardCase {
  // Also becomes the test's name suffix and part of the temp folder's name, so it must be unique
  // and use only characters that gtest accepts in names.
  const char* name;
  const char* scene;
  const char* object;
  const char* script;  // ends by printing `object` and quitting
  // Inclusive bounds for the final position. They are ranges, so small changes in the physics
  // tuning do not fail the test.
  float minX, maxX, minY, maxY, minZ, maxZ;
};

class VehicleYardsTest : public ::testing::TestWithParam<YardCase> {};

TEST_P(VehicleYardsTest, TheKeysDriveTheVehicle) {
  const YardCase& c = GetParam();
  TempDir dir(std::string("yard-") + c.name);
  const std::string script = dir.file("drive.txt", c.script);
  RunResult r = runFamilyday("--headless --scene " + std::string(c.scene) + " --data-dir '" +
                             dir.str() + "' --input '" + script + "'");
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string mark = std::string("# ") + c.object + " position=(";
  // The last match is taken, so a script may print the object several times and the final position
  // is the one judged.
  const std::size_t at = r.out.rfind(mark);
  ASSERT_NE(at, std::string::npos) << r.out;
  float x = 0, y = 0, z = 0;
  // Reading starts just after the opening bracket: from "(0.00, 0.00, 20.00)" it takes 0, 0 and
  // 20. Fewer than three numbers stops the test before the bounds are checked.
  ASSERT_EQ(std::sscanf(r.out.c_str() + at + mark.size(), "%f, %f, %f", &x, &y, &z), 3);
  EXPECT_TRUE(x >= c.minX && x <= c.maxX) << "x " << x;
  EXPECT_TRUE(y >= c.minY && y <= c.maxY) << "y " << y;
  EXPECT_TRUE(z >= c.minZ && z <= c.maxZ) << "z " << z;
}

// Forward is +z: the bike holding W must reach z 12 to 40 while x stays within 0.5, and the truck
// holding S must end at a negative z. The right turn shows as x of at least 2. The helicopter
// climbs until 1.5 s, then flies forward, and must still be at least 7 high at 4 s.
INSTANTIATE_TEST_SUITE_P(
    Yards, VehicleYardsTest,
    ::testing::Values(YardCase{"BikeRidesStraight", "VehicleYard", "/Bike",
                               "at 0.2 key W down\nat 3 print /Bike\nat 3 quit 0\n", -0.5f, 0.5f,
                               -0.1f, 0.1f, 12, 40},
                      YardCase{
                          "BikeTurnsRight", "VehicleYard", "/Bike",
                          "at 0.2 key Up down\nat 2 key D down\nat 4 print /Bike\nat 4 quit 0\n", 2,
                          40, -0.1f, 0.2f, 10, 40},
                      YardCase{"TruckBacksUp", "VehicleYardTruck", "/Truck",
                               "at 0.2 key S down\nat 3 print /Truck\nat 3 quit 0\n", -0.5f, 0.5f,
                               -0.1f, 0.1f, -8, -1},
                      YardCase{"HelicopterClimbsAndFlies", "VehicleYardHelicopter", "/Helicopter",
                               "at 0.2 key Ascend down\nat 1.5 key Ascend up\nat 1.5 key W down\n"
                               "at 4 print /Helicopter\nat 4 quit 0\n",
                               -0.5f, 0.5f, 7, 20, 10, 80}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
