/*
 * Checks the Preferences record, a single instance that copies ten integers from the installed
 * settings store when it is first asked for. After that, reads come from the copy, and each setter
 * writes the whole copy back and flushes. A change made directly in the store is therefore not
 * seen, and is overwritten by the next setter. Tests that need a fresh load drop the instance with
 * resetInstanceForTests, and the store has to be installed before Instance is called.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/state/Preferences.h"
#include "game/state/StoredKeys.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace {

using game::Preferences;
using Pairs = std::vector<std::pair<std::string, int32_t>>;

class PreferencesTest : public fdtest::StoreFixture {};

TEST_F(PreferencesTest, AnEmptyStoreGivesTheCreationValues) {
  Preferences& p = Preferences::Instance();
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.LevelUnlock(), 1);
  EXPECT_EQ(p.Score(), 0);
  EXPECT_EQ(p.RateUs(), 1);
  EXPECT_EQ(p.SwordSelected(), 1);
  EXPECT_EQ(p.Sword1Unlock(), 0);
  EXPECT_EQ(p.Sword2Unlock(), 0);
  EXPECT_EQ(p.Removeads(), 0);
  EXPECT_EQ(p.Unlocklevels(), 0);
  EXPECT_EQ(p.Control(), 1);
  EXPECT_TRUE(store.list().empty()) << "creating the record writes nothing";
}

TEST_F(PreferencesTest, LoadsStoredValuesOnceAtCreation) {
  // The values have to be in the store before the first Instance call, because that call is when
  // they are read.
  store.setInt("unlocklevels", 1);
  store.setInt("score", 40);
  Preferences& p = Preferences::Instance();
  EXPECT_EQ(p.Unlocklevels(), 1);
  EXPECT_EQ(p.Score(), 40);
  store.setInt("score", 41);
  EXPECT_EQ(Preferences::Instance().Score(), 40) << "the record reads the store only when created";
  EXPECT_EQ(&Preferences::Instance(), &p);
}

TEST_F(PreferencesTest, SettingAPropertyWritesAllTenKeysAndFlushes) {
  Preferences::Instance().setLevelUnlock(10);
  // The expected pairs are in key order, as the store lists them, not in the order in which the
  // record loads them.
  Pairs want{{"control", 1},       {"level", 1},       {"levelUnlock", 10}, {"rateUs", 1},
             {"removeads", 0},     {"score", 0},       {"sword1Unlock", 0}, {"sword2Unlock", 0},
             {"swordSelected", 1}, {"unlocklevels", 0}};
  EXPECT_EQ(store.list(), want);
  EXPECT_FALSE(store.hasPendingChanges()) << "Save flushes";
  // Ten keys are written but there is one commit, so the setter saves them as a group.
  EXPECT_EQ(store.commitCount(), 1);
}

TEST_F(PreferencesTest, SettingRewritesKeysThatAnotherWriterChanged) {
  Preferences& p = Preferences::Instance();
  store.setInt("score", 777);  // another writer, after creation
  store.setInt("control", 0);
  // Setting rateUs also writes back the record's older score 0 and control 1, which replaces the
  // 777 and 0 stored above.
  p.setRateUs(0);
  EXPECT_EQ(store.getInt("score"), 0) << "rewritten from the record";
  EXPECT_EQ(store.getInt("control"), 1);
  EXPECT_EQ(store.getInt("rateUs"), 0);
  EXPECT_EQ(store.list().size(), 10u);
}

TEST_F(PreferencesTest, EverySetterStoresItsOwnKey) {
  Preferences& p = Preferences::Instance();
  // The values 2 to 11 are all different, so a setter that wrote to another setter's key would
  // show up in the list.
  p.setLevel(2);
  p.setLevelUnlock(3);
  p.setScore(4);
  p.setRateUs(5);
  p.setSwordSelected(6);
  p.setSword1Unlock(7);
  p.setSword2Unlock(8);
  p.setRemoveads(9);
  p.setUnlocklevels(10);
  p.setControl(11);
  Pairs want{{"control", 11},      {"level", 2},        {"levelUnlock", 3},  {"rateUs", 5},
             {"removeads", 9},     {"score", 4},        {"sword1Unlock", 7}, {"sword2Unlock", 8},
             {"swordSelected", 6}, {"unlocklevels", 10}};
  EXPECT_EQ(store.list(), want);
  // Without this, Instance would return the record still in memory and the check would not prove
  // that control was loaded from the store.
  Preferences::resetInstanceForTests();
  EXPECT_EQ(Preferences::Instance().Control(), 11) << "a new record loads what was saved";
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyOfTheGameAndReloadsDefaults) {
  // "Cash" is not one of the ten record keys; it is here to show that Reset clears the whole store
  // and not just its own keys.
  store.setInt("Cash", 5000);
  Preferences& p = Preferences::Instance();
  p.setScore(90);
  p.Reset();
  EXPECT_TRUE(store.list().empty());
  EXPECT_FALSE(store.hasPendingChanges());
  // The reference taken before Reset stays valid, and the same record now gives the creation
  // values.
  EXPECT_EQ(p.Score(), 0);
  EXPECT_EQ(p.Level(), 1);
}

// A damaged store is bad data: one line, the record goes on with its creation values,
// and the damaged file is kept beside the fresh one.
TEST(PreferencesOverADamagedStore, GoOnWithTheCreationValuesAndKeepTheFile) {
  fdtest::TempDir dir;
  fdtest::writeBytes(dir / "settings.db", "this was never a database");
  // Capture starts before the store is opened, so the single line expected below covers opening,
  // loading and saving together.
  engine::LogCapture log;
  auto store = engine::openSqliteSettings(dir / "settings.db");
  engine::SettingsStore* previous = engine::services().settings;
  engine::services().settings = store.get();
  Preferences::resetInstanceForTests();
  EXPECT_EQ(Preferences::Instance().Level(), Preferences::Defaults::level);
  EXPECT_EQ(Preferences::Instance().Control(), Preferences::Defaults::control);
  Preferences::Instance().setScore(7);
  EXPECT_EQ(store->getInt(game::keys::prefs::score), 7);
  // Both checks are needed: exactly one line was logged in all, and that line is the one about the
  // moved file.
  EXPECT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(log.count("settings: moved damaged file "), 1);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 1);
  // The service pointer is put back before the local store is destroyed at the end of the test;
  // otherwise it would point at a dead object.
  Preferences::resetInstanceForTests();
  engine::services().settings = previous;
}

// Forgetting to install the store is the programmer's mistake: the program stops with
// the line that says the fix, the same for the record and the level manager.
TEST(PreferencesWithoutStore, StopsWithTheLineThatSaysTheFix) {
  // The threadsafe style runs the statement in a newly started process, so the sink and the null
  // store set in the lambda do not reach the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [] {
    // EXPECT_DEATH matches against stderr, so log lines are copied there. A string_view need not
    // end in a zero byte, which is why the length is passed to the format.
    engine::addLogSink([](std::string_view line) {
      std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    engine::services().settings = nullptr;
    // A record left from earlier would be returned without looking for a store, so it is dropped
    // first.
    game::Preferences::resetInstanceForTests();
    game::Preferences::Instance();
  };
  EXPECT_DEATH(
      run(), "Preferences: no settings store is installed; set engine::services\\(\\)\\.settings");
}

}  // namespace
