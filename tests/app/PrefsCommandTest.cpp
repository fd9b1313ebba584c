// `familyday prefs`: the command's output, exit codes and validation.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/backends/sqlite/StoreHarness.h"

namespace {

// Runs the prefs command against a settings store and checks its exit code, its two output streams
// and what the store holds afterwards. Most tests share a fixture with an in-memory store, whose
// helper empties both streams before each command so that a check sees the latest output alone.
// The later tests use a real SQLite file: one reopens it to prove a set was committed, and a
// parameterised one makes saving fail inside a child process. Exit codes seen here are 0 for
// success, 1 for a missing key, 2 for bad usage or values and 3 when nothing could be saved.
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
  // Keys sort by byte value, so the capital C (67) comes before the small a (97).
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
  // The two ends of the 32-bit range must both be accepted, and so must a leading plus sign.
  EXPECT_EQ(run({"set", "Cash", "-2147483648"}), 0);
  EXPECT_EQ(store.getInt("Cash"), INT32_MIN);
  EXPECT_FALSE(store.hasPendingChanges());
  EXPECT_EQ(run({"set", "Cash", "+2147483647"}), 0);
  EXPECT_EQ(store.getInt("Cash"), INT32_MAX);
}

TEST_F(PrefsCommand, SetRejectsAnythingButA32BitInteger) {
  store.setInt("Cash", 7);
  // Each entry breaks the number format in its own way: empty, letters, fraction, trailing text,
  // spaces on either side, hex, doubled sign, or a sign with no digits.
  for (const char* bad : {"", "abc", "1.5", "12abc", " 5", "5 ", "0x10", "+-1", "-", "+"}) {
    EXPECT_EQ(run({"set", "Cash", bad}), 2) << '"' << bad << '"';
    EXPECT_NE(err.str().find("not a 32-bit integer"), std::string::npos) << err.str();
  }
  // One more than INT32_MAX: well formed as a number, so it gets a different message from the
  // malformed ones above.
  EXPECT_EQ(run({"set", "Cash", "2147483648"}), 2);
  EXPECT_NE(err.str().find("out of range"), std::string::npos) << err.str();
  EXPECT_EQ(run({"set", "Cash", "-99999999999"}), 2);
  // Comparing the whole list catches a stray new key as well as a changed value.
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
  // The argument count is right here; it is the empty key that is refused.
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
    // The first store has gone out of scope, so this value can only come from the file.
    auto store = engine::SqliteSettingsStore::open(file);
    EXPECT_EQ(runPrefsCommand({"list"}, *store, out, err), 0);
  }
  // These streams are not cleared between the two commands, so the set's own line and the list's
  // line both appear.
  EXPECT_EQ(out.str(), "Cash = 1500\nCash = 1500\n");
  std::filesystem::remove_all(dir);
}

// A set that cannot be committed prints no success, says why, exits 3, and the file
// keeps what it had.
struct UnsavedCase {
  const char* name;
  // Runs before the child opens the store, so changes to the user, limits or signals end with the
  // child and do not reach other tests.
  std::function<void(const std::filesystem::path& dir, const std::filesystem::path& file)>
      spoil;  ///< in the child
};

class PrefsCommandNotSaved : public ::testing::TestWithParam<UnsavedCase> {};

TEST_P(PrefsCommandNotSaved, ReportsTheFailureAndExitsNonZero) {
  fdtest::TempDir dir;
  const auto file = dir / "data" / "settings.db";
  {
    // The inner scope closes this store before the child starts, leaving 1011 in the file as the
    // value that must survive.
    auto store = engine::SqliteSettingsStore::open(file);
    store->setInt("Cash", 1011);
  }
  int rc = fdtest::runChild([&] {
    GetParam().spoil(dir.path(), file);
    auto store = engine::SqliteSettingsStore::open(file);
    std::ostringstream out, err;
    int code = runPrefsCommand({"set", "Cash", "600"}, *store, out, err);
    // Each failed check returns its own number, so the parent's message tells which one broke: a
    // set that wrongly succeeded gives 10 + 0 = 10.
    if (code != 3) return 10 + code;
    if (!out.str().empty()) return 20;
    if (err.str().find("prefs: nothing was saved (") != 0) return 21;
    out.str("");
    // Deleting everything must fail in the same way, with code 3 and no success line.
    if (runPrefsCommand({"delete-all"}, *store, out, err) != 3 || !out.str().empty()) return 22;
    return 0;
  });
  EXPECT_EQ(rc, 0) << "see the child's checks";
  // Still 1011 means that neither the set to 600 nor the delete-all reached the file.
  EXPECT_EQ(engine::SqliteSettingsStore::open(file)->getInt("Cash"), 1011);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrefsCommandNotSaved,
    ::testing::Values(
        UnsavedCase{"ReadOnlyFolder",
                    [](const std::filesystem::path& dir, const std::filesystem::path& file) {
                      // Root ignores permission bits, so the mode change below would block nothing
                      // unless the child gives up root first.
                      if (!fdtest::dropRoot(dir)) _exit(2);
                      // Without write permission on the folder, no new file, such as a SQLite
                      // journal, can be created beside the database.
                      chmod(file.parent_path().c_str(), 0555);
                    }},
        UnsavedCase{"ReadOnlyFile",
                    [](const std::filesystem::path& dir, const std::filesystem::path& file) {
                      if (!fdtest::dropRoot(dir)) _exit(2);
                      chmod(file.c_str(), 0444);
                    }},
        UnsavedCase{"FullDisk",
                    [](const std::filesystem::path&, const std::filesystem::path& file) {
                      // Writing past the size limit raises this signal, which by default kills the
                      // process; when it is ignored, the write fails with an error that the
                      // command can report.
                      signal(SIGXFSZ, SIG_IGN);
                      rlimit tight{};
                      getrlimit(RLIMIT_FSIZE, &tight);
                      // The soft limit equals the file's present size, so the file cannot grow: at
                      // 8192 bytes, a write starting at offset 8192 fails.
                      tight.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(file));
                      setrlimit(RLIMIT_FSIZE, &tight);
                    }},
        UnsavedCase{"AnotherInstanceHoldsTheStore",
                    [](const std::filesystem::path&, const std::filesystem::path& file) {
                      // Another process holding the lock (a forked child
                      // shares the lock of its parent, so take it afresh).
                      int fd = open((file.string() + ".lock").c_str(), O_RDWR);
                      // The new process takes the lock and keeps it for about three seconds; its
                      // exit releases it.
                      if (fork() == 0) {
                        flock(fd, LOCK_EX);
                        sleep(3);
                        _exit(0);
                      }
                      // Closing this copy does not drop the lock, because the forked process still
                      // has the same open file.
                      close(fd);
                      // A tenth of a second lets the other process take the lock before the store
                      // is opened.
                      usleep(100000);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
