// Every household level, played by the autoplayer through the real executable, ends with
// the complete panel and the level's "Level" + n key in the store.

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/services/settings.h"
#include "e2e/Run.h"

namespace {

class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, CompletesAndStoresTheLevelKey) {
  const int k = GetParam();
  TempDir dir("autoplay" + std::to_string(k));
  RunResult r = runFamilyday("--headless --autoplay --level " + std::to_string(k) + " --data-dir '" + dir.str() + "'");
  EXPECT_EQ(r.code, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  EXPECT_TRUE(r.has("autoplay: level " + std::to_string(k) + " complete"));
  auto store = engine::openSqliteSettings(dir.path / "settings.db");
  EXPECT_EQ(store->getInt("Level" + std::to_string(k + 1), 0), 1);
}

INSTANTIATE_TEST_SUITE_P(HouseholdLevels, AutoplayLevel, ::testing::Range(0, 10));

TEST(Autoplay, NeedsALevel) {
  RunResult r = runFamilyday("--headless --autoplay");
  EXPECT_NE(r.code, 0);
  EXPECT_TRUE(r.has("--level")) << r.out;
}

}  // namespace
