// Continuity of the household levels played by the autoplayer through the real
// executable: once the family car has been driven it stays in the world, driven or
// parked where the mother left it, to the end of the level (levels 1, 3 and 9, where she
// gets out of it on the way).

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/Run.h"

namespace {

struct CarFrame {
  bool driven = false, parked = false;
};

// The car's state at each printed frame of the run, in order.
std::vector<CarFrame> carFrames(const std::string& out) {
  static const std::regex re(
      R"(# /(CarControls|ParkedFamilyCar) position=\S+ \S+ \S+ active=(true|false))");
  std::vector<CarFrame> frames;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator();
       ++it) {
    const bool on = (*it)[2] == "true";
    if ((*it)[1] == "CarControls") frames.push_back({on, false});
    else if (!frames.empty()) frames.back().parked = on;
  }
  return frames;
}

struct CarCase {
  int level;
  bool mustPark;  // the tasks have her get out before the end
};

class CarStays : public ::testing::TestWithParam<CarCase> {};

TEST_P(CarStays, OnceDrivenTheCarIsAlwaysInTheWorld) {
  const int k = GetParam().level;
  TempDir dir("carstays" + std::to_string(k));
  std::string script;
  for (int f = 0; f <= 60 * 240; f += 15)
    script += "frame " + std::to_string(f) + " print /CarControls\nframe " + std::to_string(f) +
              " print /ParkedFamilyCar\n";
  const std::string path = dir.file("car.txt", script);
  RunResult r = runFamilyday("--headless --autoplay --level " + std::to_string(k) +
                             " --data-dir '" + dir.str() + "' --input '" + path + "'");
  ASSERT_EQ(r.code, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  const std::vector<CarFrame> frames = carFrames(r.out);
  size_t first = 0;
  while (first < frames.size() && !frames[first].driven) ++first;
  ASSERT_LT(first, frames.size()) << "the car was never driven";
  bool parked = false;
  for (size_t i = first; i < frames.size(); ++i) {
    EXPECT_TRUE(frames[i].driven || frames[i].parked) << "no car in the world at print " << i;
    EXPECT_FALSE(frames[i].driven && frames[i].parked) << "two cars at print " << i;
    parked = parked || frames[i].parked;
  }
  EXPECT_TRUE(parked || !GetParam().mustPark) << "the parked car never showed";
}

INSTANTIATE_TEST_SUITE_P(HouseholdLevels, CarStays,
                         ::testing::Values(CarCase{1, true}, CarCase{3, true}, CarCase{9, false}));

}  // namespace
