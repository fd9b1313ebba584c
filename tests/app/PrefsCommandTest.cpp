// `familyday prefs`: the command's output, exit codes and validation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"

namespace {

class PrefsCommand : public ::testing::Test {
 protected:
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runPrefsCommand(args, store, out, err);
  }

  engine::MemorySettingsStore store;
  std::ostringstream out, err;
};

TEST_F(PrefsCommand, ListPrintsEveryKeySorted) {
  store.setInt("b", -2);
  store.setInt("Cash", 500);
  store.setInt("a", 1);
  EXPECT_EQ(run({"list"}), 0);
  EXPECT_EQ(out.str(), "Cash = 500\na = 1\nb = -2\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(PrefsCommand, ListOfAnEmptyStorePrintsNothing) {
  EXPECT_EQ(run({"list"}), 0);
  EXPECT_EQ(out.str(), "");
}

TEST_F(PrefsCommand, GetPrintsTheValueOrMissing) {
  store.setInt("Cash", 500);
  EXPECT_EQ(run({"get", "Cash"}), 0);
  EXPECT_EQ(out.str(), "500\n");
  EXPECT_EQ(run({"get", "Level3"}), 1);
  EXPECT_EQ(out.str(), "Level3 missing\n");
}

TEST_F(PrefsCommand, SetStoresAndFlushes) {
  EXPECT_EQ(run({"set", "Cash", "-2147483648"}), 0);
  EXPECT_EQ(store.getInt("Cash"), INT32_MIN);
  EXPECT_FALSE(store.hasPendingChanges());
  EXPECT_EQ(run({"set", "Cash", "+2147483647"}), 0);
  EXPECT_EQ(store.getInt("Cash"), INT32_MAX);
}

TEST_F(PrefsCommand, SetRejectsAnythingButA32BitInteger) {
  store.setInt("Cash", 7);
  for (const char* bad : {"", "abc", "1.5", "12abc", " 5", "5 ", "0x10", "+-1", "-", "+"}) {
    EXPECT_EQ(run({"set", "Cash", bad}), 2) << '"' << bad << '"';
    EXPECT_NE(err.str().find("not a 32-bit integer"), std::string::npos) << err.str();
  }
  EXPECT_EQ(run({"set", "Cash", "2147483648"}), 2);
  EXPECT_NE(err.str().find("out of range"), std::string::npos) << err.str();
  EXPECT_EQ(run({"set", "Cash", "-99999999999"}), 2);
  EXPECT_EQ(store.list(), (std::vector<std::pair<std::string, int32_t>>{{"Cash", 7}}))
      << "nothing changed";
}

TEST_F(PrefsCommand, DeleteAllEmptiesTheStore) {
  store.setInt("a", 1);
  store.setInt("b", 2);
  EXPECT_EQ(run({"delete-all"}), 0);
  EXPECT_TRUE(store.list().empty());
  EXPECT_FALSE(store.hasPendingChanges());
  EXPECT_EQ(out.str(), "deleted 2 keys\n");
}

TEST_F(PrefsCommand, BadUsageExitsWithTwoAndSaysHow) {
  EXPECT_EQ(run({}), 2);
  EXPECT_NE(err.str().find("usage: familyday prefs"), std::string::npos);
  EXPECT_EQ(run({"frobnicate"}), 2);
  EXPECT_NE(err.str().find("unknown subcommand \"frobnicate\""), std::string::npos);
  EXPECT_EQ(run({"get"}), 2);
  EXPECT_EQ(run({"set", "Cash"}), 2);
  EXPECT_EQ(run({"list", "extra"}), 2);
  EXPECT_EQ(run({"set", "", "1"}), 2);
}

TEST_F(PrefsCommand, ALeadingPrefsWordIsSkipped) {
  store.setInt("a", 1);
  EXPECT_EQ(run({"prefs", "get", "a"}), 0);
  EXPECT_EQ(out.str(), "1\n");
}

TEST(PrefsCommandOnFile, ASetIsInTheFileWhenTheCommandReturns) {
  auto dir = std::filesystem::temp_directory_path() / ("fd-prefs-" + std::to_string(getpid()));
  auto file = dir / "settings.db";
  std::ostringstream out, err;
  {
    auto store = engine::SqliteSettingsStore::open(file);
    EXPECT_EQ(runPrefsCommand({"set", "Cash", "1500"}, *store, out, err), 0);
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(store->stats().commits, 1);
  }
  {
    auto store = engine::SqliteSettingsStore::open(file);
    EXPECT_EQ(runPrefsCommand({"list"}, *store, out, err), 0);
  }
  EXPECT_EQ(out.str(), "Cash = 1500\nCash = 1500\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
