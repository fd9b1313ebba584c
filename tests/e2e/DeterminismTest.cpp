// A whole level played twice by the autoplayer, headless at the fixed frame time, each run
// in a fresh data folder of its own: the two runs print the same log to the byte (with
// the positions of the mother, the car and a child every half second of the run) and
// leave the same store.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e/Run.h"

namespace {

// Level index 4: bags handed over, the children walking on the navigation mesh to the
// car, a drive to the school: the physics, the agents and the task routines all move.
constexpr int kLevel = 4;

std::string positionsScript() {
  std::ostringstream s;
  for (int half = 1; half <= 2 * 240; ++half) {
    const double t = half * 0.5;
    s << "at " << t << " print time\n";
    s << "at " << t << " print /MotherControls\n";
    s << "at " << t << " print /CarControls/FamilyCar\n";
    s << "at " << t << " print /LevelHandler/Level4/BoyReady\n";
  }
  return s.str();
}

struct Played {
  RunResult run;
  RunResult store;
};

Played playOnce(const TempDir& dir, const std::string& script) {
  const std::string data = "--data-dir '" + dir.str() + "/data'";
  // The navigation cache goes to the run's own folder too: both runs bake afresh.
  const std::string env = "XDG_CACHE_HOME='" + dir.str() + "/cache'";
  Played p;
  p.run = runFamilyday("--headless --autoplay --level " + std::to_string(kLevel) + " " + data +
                           " --input '" + script + "'",
                       env);
  p.store = runFamilyday("prefs list " + data, env);
  return p;
}

TEST(Determinism, AWholeLevelPlayedTwiceGivesTheSameLogAndTheSameStore) {
  TempDir scripts("det-script"), first("det-a"), second("det-b");
  const std::string script = scripts.file("positions.txt", positionsScript());
  const Played a = playOnce(first, script);
  const Played b = playOnce(second, script);

  ASSERT_EQ(a.run.code, 0) << a.run.out;
  ASSERT_TRUE(a.run.has("autoplay: level 4 complete")) << a.run.out;
  // The log saw the play, not just its end: the mother moved and the car drove.
  EXPECT_TRUE(a.run.has("# /CarControls/FamilyCar position=")) << a.run.out;
  EXPECT_GT(a.run.out.size(), 20000u);
  EXPECT_EQ(a.run.code, b.run.code);
  EXPECT_EQ(a.run.out, b.run.out);

  EXPECT_EQ(a.store.code, 0) << a.store.out;
  EXPECT_TRUE(a.store.has("Level5 = 1")) << a.store.out;
  EXPECT_EQ(a.store.out, b.store.out);
}

}  // namespace
