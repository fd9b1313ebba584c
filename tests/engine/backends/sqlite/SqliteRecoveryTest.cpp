// Damaged files at open: moved aside with their original bytes (and their -wal and
// -shm), one log line naming the file and the reason, and a fresh store that works.
#include <gtest/gtest.h>

#include <random>

#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/backends/sqlite/SqliteTestDb.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Builds damaged or unsuitable settings files, opens a store on them and checks the old bytes, the
// log and the new store. The helpers return file contents as strings, damagedCases pairs them with
// text the log line must contain, and the parameterized test writes one to disk before opening.
// The fixture's asideFiles then finds what was moved away. LogCapture has to be created before
// open, because the line is logged during opening.
std::string randomBytes(size_t n) {
  // The fixed seed makes the bytes the same on every run, and a shorter result is a prefix of a
  // longer one.
  std::mt19937 rng(1234);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

/// Bytes of a database made by `sql` through a plain connection, closed (no -wal left).
std::string databaseBytes(const std::string& sql) {
  fdtest::TempDir tmp;
  auto file = tmp / "made.db";
  {
    // The inner block closes the connection before the file is read.
    fdtest::SecondConnection db(file);
    // EXPECT is used because the ASSERT macros return void and cannot stand in a function that
    // returns a string.
    EXPECT_TRUE(db.exec(sql)) << sql;
  }
  return fdtest::readBytes(file);
}

/// A real settings file with enough keys to span many pages, cut to `keep` bytes.
std::string truncatedSettingsFile(size_t keep) {
  fdtest::TempDir tmp;
  auto file = tmp / "settings.db";
  {
    // The store must be destroyed before the read, so that its writes are in the main file and not
    // still pending or in the log.
    auto store = engine::openSqliteSettings(file);
    for (int i = 0; i < 3000; ++i) store->setInt("a-rather-long-key-name-" + std::to_string(i), i);
  }
  std::string bytes = fdtest::readBytes(file);
  // Guards the premise: substr would return the whole, undamaged file if it were shorter than
  // keep.
  EXPECT_GT(bytes.size(), keep);
  return bytes.substr(0, keep);
}

struct DamagedCase {
  const char* name;
  // A function rather than a string, so the file is built when its test runs and not while the
  // tests are being registered.
  std::function<std::string()> bytes;
  const char* reason;  ///< text the log line must contain
};

std::vector<DamagedCase> damagedCases() {
  // The last three cases are valid SQLite databases whose tables do not suit the store, so they
  // are refused for their schema and not for their file format.
  return {
      {"RandomBytes", [] { return randomBytes(8192); }, "not a database"},
      {"PlainText", [] { return std::string("Cash=500\nLevel1=1\n"); }, "not a database"},
      {"TruncatedInFirstPage", [] { return truncatedSettingsFile(3000); }, ""},
      {"TruncatedAfterSomePages", [] { return truncatedSettingsFile(4096 * 5); }, ""},
      {"OtherSchema", [] { return databaseBytes("CREATE TABLE scores(name TEXT, points REAL)"); },
       "no settings table"},
      {"WrongShape",
       [] { return databaseBytes("CREATE TABLE settings(key TEXT, value TEXT, extra BLOB)"); },
       "wrong shape"},
      {"SettingsTableWithoutPrimaryKey",
       [] { return databaseBytes("CREATE TABLE settings(key TEXT, value INTEGER)"); },
       "wrong shape"},
  };
}

class SqliteRecovery : public ::testing::TestWithParam<DamagedCase> {
 protected:
  // With no suffix this returns the moved main files and leaves out their sidecars; with "-wal" or
  // "-shm" it returns just the files ending that way. Without the sidecar test, one moved database
  // with its log would count as two.
  std::vector<fs::path> asideFiles(const std::string& suffix = "") {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      std::string name = e.path().filename().string();
      bool aside = name.starts_with("settings.db.damaged-");
      bool sidecar = name.ends_with("-wal") || name.ends_with("-shm");
      if (aside && (suffix.empty() ? !sidecar : name.ends_with(suffix))) found.push_back(e.path());
    }
    return found;
  }

  // Must be declared before file, whose initializer uses it.
  fdtest::TempDir dir;
  fs::path file = dir / "settings.db";
};

TEST_P(SqliteRecovery, MovesTheFileAsideAndStartsFresh) {
  const std::string original = GetParam().bytes();
  fdtest::writeBytes(file, original);
  engine::LogCapture log;
  {
    auto store = engine::SqliteSettingsStore::open(file);
    ASSERT_TRUE(store->persistent());
    // The message is evaluated only on failure, and no lines at all is one such failure, so the
    // first line is read only if it exists.
    ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
    const std::string line = log.lines()[0];
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_TRUE(store->list().empty());
    store->setInt("Cash", 5);
    store->endFrame();
  }
  // The first store is closed by now, so this value comes from the file and not from memory.
  EXPECT_EQ(engine::openSqliteSettings(file)->getInt("Cash"), 5) << "the fresh store works";
  auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fdtest::readBytes(aside[0]) == original) << "the aside file keeps the original bytes";
  // The capture is still active, so a count of one also shows that reopening the fresh file logged
  // nothing more.
  EXPECT_EQ(log.lines().size(), 1u);
}

// GoogleTest needs these names to be unique and made of letters and digits, which limits what
// DamagedCase::name may hold.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, SqliteRecovery, ::testing::ValuesIn(damagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// TEST_F works on this parameterized fixture as long as the body does not call GetParam.
TEST_F(SqliteRecovery, MovesTheWalAndShmAsideWithTheFile) {
  // The three contents share a prefix because each call reseeds, but their lengths differ, so
  // files swapped during the move would fail the comparisons.
  const std::string main = randomBytes(4096), wal = randomBytes(5000), shm = randomBytes(32768);
  fdtest::writeBytes(file, main);
  fdtest::writeBytes(file.string() + "-wal", wal);
  fdtest::writeBytes(file.string() + "-shm", shm);
  engine::LogCapture log;
  auto store = engine::SqliteSettingsStore::open(file);
  EXPECT_EQ(log.lines().size(), 1u);
  auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fdtest::readBytes(aside[0]) == main);
  // The sidecars keep their suffix after the new main name, so SQLite would still pair them with
  // the moved database.
  EXPECT_TRUE(fdtest::readBytes(aside[0].string() + "-wal") == wal);
  EXPECT_TRUE(fdtest::readBytes(aside[0].string() + "-shm") == shm);
  store->setInt("a", 1);
  store->flush();
  EXPECT_EQ(store->getInt("a"), 1);
}

TEST_F(SqliteRecovery, TwoDamagedFilesInOneSecondGetTwoNames) {
  for (int round = 0; round < 2; ++round) {
    // The second round overwrites the fresh store left by the first. Both rounds write the same
    // bytes, so only the names can keep the two moved files apart.
    fdtest::writeBytes(file, randomBytes(4096));
    auto store = engine::SqliteSettingsStore::open(file);
  }
  EXPECT_EQ(asideFiles().size(), 2u);
}

// A zero-length file (truncated to nothing) holds nothing to lose, but the player's
// progress is gone: one line says so.
TEST_F(SqliteRecovery, AnEmptyFileStartsAFreshStoreWithOneLine) {
  fdtest::writeBytes(file, "");
  engine::LogCapture log;
  {
    auto store = engine::SqliteSettingsStore::open(file);
    EXPECT_TRUE(store->persistent());
    store->setInt("a", 1);
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains(file.string() + " is empty (zero length)")) << log.lines()[0];
  // Unlike the other damaged files, an empty one is not moved aside.
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(engine::openSqliteSettings(file)->getInt("a"), 1);
}

TEST_F(SqliteRecovery, AnEmptyDatabaseIsFine) {
  // This database has no tables at all and is accepted as new, whereas the OtherSchema case has a
  // table but not the expected one and is refused.
  fdtest::writeBytes(file, databaseBytes("PRAGMA user_version = 3"));
  engine::LogCapture log;
  auto store = engine::SqliteSettingsStore::open(file);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SqliteRecovery, AHealthyFileIsLeftAlone) {
  {
    auto store = engine::openSqliteSettings(file);
    // The store closes at the end of this block, so the capture below sees only the second
    // opening.
    store->setInt("Cash", 10);
  }
  engine::LogCapture log;
  auto store = engine::openSqliteSettings(file);
  EXPECT_EQ(store->getInt("Cash"), 10);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(asideFiles().empty());
}

}  // namespace
