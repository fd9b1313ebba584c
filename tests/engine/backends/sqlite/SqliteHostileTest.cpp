// The store under what players' machines do to it: kill -9 at random moments, damaged
// files, a disk that fills, a folder that cannot be written, I/O errors, and a second
// instance on the same data folder. Short versions of the harnesses in StoreHarness.h.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <iostream>
#include <thread>

#include "SqliteTestDb.h"
#include "StoreHarness.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSettingsStore;

/// Saves the player's progress so far: Cash 1011, Level 3.
void saveProgress(const fs::path& file) {
  auto store = SqliteSettingsStore::open(file);
  store->setInt("Cash", 1011);
  store->setInt("Level", 3);
}

/// A check in a child: the failed condition's line number as the exit code.
#define CHILD_EXPECT(cond) \
  if (!(cond)) return __LINE__ % 100 + 1

TEST(SqliteHostile, KillNineAtRandomMomentsLosesNothing) {
  fdtest::TempDir dir;
  fdtest::KillFigures f = fdtest::killHarness(dir.path(), 50, 2026);
  std::cout << "kills " << f.kills << ", stores opened " << f.storesOpened << ", keys lost "
            << f.keysLost << ", cash wrong " << f.cashWrong << ", damage lines " << f.damageLines
            << "\n";
  EXPECT_EQ(f.kills, 50);
  EXPECT_EQ(f.storesOpened, 50);
  EXPECT_EQ(f.keysLost, 0);
  EXPECT_EQ(f.cashWrong, 0);
  auto store = SqliteSettingsStore::open(dir / "settings.db");
  EXPECT_GT(store->getInt("Step"), 0) << "the children made progress";
}

std::vector<fdtest::Damage> fileDamages(size_t size) {
  std::vector<fdtest::Damage> d = {
      {"not a database", [](std::string& db, std::string&) { db = "Cash=500\nLevel=3\n"; }},
      {"zero length", [](std::string& db, std::string&) { db.clear(); }},
  };
  for (size_t keep : {size_t{50}, size_t{4096}, size / 2, size - 1}) {
    d.push_back({"truncated to " + std::to_string(keep),
                 [keep](std::string& db, std::string&) { db.resize(keep); }});
  }
  for (size_t at : fdtest::spreadPositions(size, 60, 7)) {
    d.push_back({"byte " + std::to_string(at) + " flipped",
                 [at](std::string& db, std::string&) { db[at] ^= 0x55; }});
  }
  return d;
}

// Every damage that changes what the store reads is reported in one line and kept
// beside; what opens silently reads exactly the original.
TEST(SqliteHostile, DamagedFilesAreDetectedAndKept) {
  fdtest::TempDir dir;
  fdtest::makeSoundStore(dir / "probe" / "settings.db", false);
  size_t size = fs::file_size(dir / "probe" / "settings.db");
  fdtest::DamageFigures f = fdtest::damageHarness(dir.path(), fileDamages(size), false);
  std::cout << "cases " << f.cases << ", crashes " << f.crashes << ", damage detected "
            << f.damageDetected << ", changed silently " << f.changedSilently << ", kept aside "
            << f.keptAside << "\n";
  EXPECT_EQ(f.crashes, 0);
  EXPECT_EQ(f.changedSilently, 0);
  EXPECT_GE(f.damageDetected, 6) << "the not-a-database, zero-length and truncated cases at least";
  EXPECT_GE(f.keptAside, f.damageDetected - 1) << "all but the zero-length file kept beside";
}

TEST(SqliteHostile, ADamagedLogIsDetectedAndKept) {
  fdtest::TempDir dir;
  fdtest::makeSoundStore(dir / "probe" / "settings.db", true);
  size_t walSize = fs::file_size(dir / "probe" / "settings.db-wal");
  std::vector<fdtest::Damage> damages;
  for (size_t at : fdtest::spreadPositions(walSize, 40, 11)) {
    damages.push_back({"log byte " + std::to_string(at),
                       [at](std::string&, std::string& wal) { wal[at] ^= 0x01; }});
  }
  damages.push_back({"log header", [](std::string&, std::string& wal) { wal[20] ^= 0x01; }});
  fdtest::DamageFigures f = fdtest::damageHarness(dir.path(), damages, true);
  std::cout << "cases " << f.cases << ", crashes " << f.crashes << ", damage detected "
            << f.damageDetected << ", changed silently " << f.changedSilently << ", kept aside "
            << f.keptAside << "\n";
  EXPECT_EQ(f.crashes, 0);
  EXPECT_EQ(f.changedSilently, 0);
  EXPECT_GE(f.damageDetected, 1);
  EXPECT_EQ(f.keptAside, f.damageDetected);
}

// One flipped byte in the last committed frame: the values go back one commit, the
// damaged log is kept beside with its bytes, and one line says so.
TEST(SqliteHostile, AFlippedByteInTheLastCommitIsReportedAndTheLogKept) {
  fdtest::TempDir dir;
  const fs::path file = dir / "settings.db";
  fdtest::makeSoundStore(file, true);
  std::string wal = fdtest::readBytes(file.string() + "-wal");
  ASSERT_GT(wal.size(), 4096u);
  wal[wal.size() - 100] ^= 0x20;  // inside the last frame's page
  fdtest::writeBytes(file.string() + "-wal", wal);
  engine::LogCapture log;
  auto store = SqliteSettingsStore::open(file);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("settings.db-wal is damaged")) << log.lines()[0];
  EXPECT_EQ(store->getInt("Cash"), 1118) << "the commit before the damaged one";
  ASSERT_EQ(fdtest::keptAside(dir.path()), 1);
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().string().ends_with("-wal") &&
        e.path().string().find(".damaged-") != std::string::npos) {
      EXPECT_TRUE(fdtest::readBytes(e.path()) == wal) << "the kept log holds the damaged bytes";
    }
  }
}

// A file written before rows had checksums opens with every value, and gets them.
TEST(SqliteHostile, AFileWithoutChecksumsIsMigrated) {
  fdtest::TempDir dir;
  const fs::path file = dir / "settings.db";
  {
    fdtest::SecondConnection old(file);
    ASSERT_TRUE(
        old.exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                 "WITHOUT ROWID;"
                 "INSERT INTO settings VALUES('Cash', 1011), ('Level', 3)"));
  }
  engine::LogCapture log;
  {
    auto store = SqliteSettingsStore::open(file);
    EXPECT_EQ(store->getInt("Cash"), 1011);
    EXPECT_EQ(store->getInt("Level"), 3);
  }
  EXPECT_TRUE(log.lines().empty());
  fdtest::SecondConnection check(file);
  EXPECT_EQ(check.text("SELECT count(*) FROM settings WHERE sum IS NOT NULL"), "2");
}

// A changed value or key name in a row (which SQLite's checks do not read): the row is
// dropped with one line naming it, the file is kept beside, the other rows stay.
TEST(SqliteHostile, ARowWhoseChecksumFailsIsDroppedAndTheFileKept) {
  fdtest::TempDir dir;
  const fs::path file = dir / "settings.db";
  saveProgress(file);
  {
    fdtest::SecondConnection other(file);
    ASSERT_TRUE(other.exec("UPDATE settings SET value = 9999 WHERE key = 'Cash'"));
  }
  engine::LogCapture log;
  {
    auto store = SqliteSettingsStore::open(file);
    EXPECT_FALSE(store->hasKey("Cash"));
    EXPECT_EQ(store->getInt("Level"), 3);
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("1 damaged row")) << log.lines()[0];
  EXPECT_TRUE(log.contains("Cash"));
  EXPECT_EQ(fdtest::keptAside(dir.path()), 1);
  EXPECT_TRUE(SqliteSettingsStore::open(file)->list().size() == 1)
      << "the damaged row is gone from the file";
}

// The disk fills during a run: one line at the first failure, every value kept pending
// and saved once space returns; at close, one line names what could not be saved.
int diskFillsChild(const fs::path& disk) {
  const fs::path file = disk / "settings.db";
  const fs::path filler = disk / "filler";
  bool small = fdtest::mountSmallDisk(disk, 512 * 1024);
  engine::LogCapture log;
  saveProgress(file);
  auto store = SqliteSettingsStore::open(file);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  if (small) {
    fdtest::fillDisk(filler);
  } else {  // no tmpfs here: a file-size limit fails writes the same way
    signal(SIGXFSZ, SIG_IGN);
    rlimit tight = limit;
    tight.rlim_cur = static_cast<rlim_t>(fs::file_size(file.string() + "-wal") + 1);
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  for (int cash = 1012; cash <= 1399; ++cash) {
    store->setInt("Cash", cash);
    store->setInt("Bought" + std::to_string(cash % 40), cash);
    store->flush();
  }
  CHILD_EXPECT(log.count("could not save") == 1);
  CHILD_EXPECT(log.count("progress is not being saved") == 1);
  CHILD_EXPECT(!store->savingProblem().empty());
  CHILD_EXPECT(store->getInt("Cash") == 1399);
  if (small) fs::remove(filler);
  setrlimit(RLIMIT_FSIZE, &limit);
  store->endFrame();  // within the retry interval: not yet
  CHILD_EXPECT(store->hasUnsavedChanges());
  store->flush();
  CHILD_EXPECT(!store->hasUnsavedChanges());
  CHILD_EXPECT(log.count("works again") == 1);
  if (small) fdtest::fillDisk(filler);
  if (!small) setrlimit(RLIMIT_FSIZE, &limit);
  if (!small) return 0;  // the rest needs a disk that can fill again
  store->setInt("Cash", 1500);
  store.reset();
  CHILD_EXPECT(log.count("not saved to " + file.string()) == 1);
  CHILD_EXPECT(log.contains("Cash = 1500"));
  fs::remove(filler);
  CHILD_EXPECT(SqliteSettingsStore::open(file)->getInt("Cash") == 1399);
  return 0;
}

TEST(SqliteHostile, ADiskThatFillsLosesNothingSavedAndSaysWhatWasNot) {
  fdtest::TempDir dir;
  fs::create_directories(dir / "disk");
  EXPECT_EQ(fdtest::runChild([&] { return diskFillsChild(dir / "disk"); }), 0)
      << "the failed check's line % 100 + 1";
}

// Writes that fail with EIO: said once, retried, and nothing saved is lost.
TEST(SqliteHostile, IoErrorsWhileWritingAreRetried) {
  fdtest::TempDir dir;
  const fs::path file = dir / "settings.db";
  saveProgress(file);
  int rc = fdtest::runChild([&] {
    fdtest::WriteFaults::install();
    engine::LogCapture log;
    auto store = SqliteSettingsStore::open(file);
    fdtest::WriteFaults::failing = true;
    for (int cash = 1012; cash <= 1100; ++cash) {
      store->setInt("Cash", cash);
      store->flush();
    }
    CHILD_EXPECT(log.count("could not save") == 1);
    fdtest::WriteFaults::failing = false;
    store->flush();
    CHILD_EXPECT(!store->hasUnsavedChanges());
    store->setInt("Cash", 1399);
    store->flush();
    return 0;
  });
  EXPECT_EQ(rc, 0);
  engine::LogCapture log;
  EXPECT_EQ(SqliteSettingsStore::open(file)->getInt("Cash"), 1399);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

// Every fault, starting at a random frame of a run: no crash, said once, named at close,
// nothing saved before it lost.
TEST(SqliteHostile, FaultsWhileRunningAreSaidOnceAndLoseNothingSaved) {
  fdtest::TempDir dir;
  fdtest::FaultFigures f = fdtest::faultHarness(dir.path(), 2, 99);
  std::cout << "runs " << f.runs << ", crashes " << f.crashes << ", values lost " << f.valuesLost
            << ", not told once " << f.notToldOnce << ", unsaved unnamed at exit " << f.exitUnnamed
            << "\n";
  EXPECT_EQ(f.runs, 10);
  EXPECT_EQ(f.crashes, 0);
  EXPECT_EQ(f.valuesLost, 0);
  EXPECT_EQ(f.notToldOnce, 0);
  EXPECT_EQ(f.exitUnnamed, 0);
}

struct ReadOnlyCase {
  const char* name;
  bool folder;  ///< the folder is read-only (else only the file)
};

class SqliteReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

// The progress is shown, one line says saving is off, nothing is written, and at close
// one line names what this session could not save.
TEST_P(SqliteReadOnly, ShowsTheProgressAndSaysSavingIsOff) {
  fdtest::TempDir dir;
  const fs::path data = dir / "data";
  const fs::path file = data / "settings.db";
  saveProgress(file);
  const std::string before = fdtest::readBytes(file);
  int rc = fdtest::runChild([&] {
    CHILD_EXPECT(fdtest::dropRoot(dir.path()));
    chmod(file.c_str(), 0444);
    if (GetParam().folder) chmod(data.c_str(), 0555);
    engine::LogCapture log;
    auto store = SqliteSettingsStore::open(file);
    CHILD_EXPECT(store->readOnly());
    CHILD_EXPECT(store->getInt("Cash") == 1011);
    CHILD_EXPECT(store->getInt("Level") == 3);
    CHILD_EXPECT(log.lines().size() == 1);
    CHILD_EXPECT(log.contains("saving is off"));
    store->setInt("Cash", 1200);
    store->endFrame();
    CHILD_EXPECT(store->getInt("Cash") == 1200);
    CHILD_EXPECT(store->hasUnsavedChanges());
    CHILD_EXPECT(store->savingProblem().find("saving is off") == 0);
    store.reset();
    CHILD_EXPECT(log.lines().size() == 2);
    CHILD_EXPECT(log.contains("Cash = 1200"));
    return 0;
  });
  EXPECT_EQ(rc, 0) << "the failed check's line % 100 + 1";
  EXPECT_TRUE(fdtest::readBytes(file) == before) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(Unwritable, SqliteReadOnly,
                         ::testing::Values(ReadOnlyCase{"File", false},
                                           ReadOnlyCase{"Folder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second instance on the same data folder says so; while the first holds the store it
// runs read-only (its changes named at close), and when the first closes within the
// wait it takes over. Nothing the first wrote is lost. The first runs in a child.
TEST(SqliteHostile, ASecondInstanceSaysSoAndLosesNothing) {
  fdtest::TempDir dir;
  const fs::path file = dir / "settings.db";
  for (int holdMs : {2500, 300}) {
    const bool firstCloses = holdMs < 1000;  // within the second's wait
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t first = fork();
    if (first == 0) {
      engine::setLogToStdout(false);
      auto store = SqliteSettingsStore::open(file);
      store->setInt("Cash", 1011);
      store->flush();
      char one = 1;
      if (write(ready[1], &one, 1) != 1) _exit(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      store->setInt("Cash", firstCloses ? 1011 : 1012);
      store->setInt("Level", 4);
      store.reset();
      _exit(0);
    }
    char one = 0;
    ASSERT_EQ(read(ready[0], &one, 1), 1);
    close(ready[0]);
    close(ready[1]);
    {
      engine::LogCapture log;
      auto second = SqliteSettingsStore::open(file);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(second->getInt("Cash"), 1011);
      EXPECT_TRUE(log.contains(firstCloses ? "waited" : "in use by another instance"))
          << log.lines()[0];
      EXPECT_EQ(second->readOnly(), !firstCloses);
      if (firstCloses) {
        EXPECT_EQ(second->getInt("Level"), 4) << "it read the store after the first closed";
      }
      second->setInt("Second", 1);
      second.reset();
      EXPECT_EQ(log.count("not saved"), firstCloses ? 0 : 1)
          << "a read-only second names what it did not save";
    }
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto after = SqliteSettingsStore::open(file);
    EXPECT_EQ(after->getInt("Cash"), firstCloses ? 1011 : 1012)
        << "the first's writes are all there";
    EXPECT_EQ(after->getInt("Level"), 4);
    EXPECT_EQ(after->hasKey("Second"), firstCloses) << "saved only when the second could write";
    after->deleteAll();
  }
}

}  // namespace
