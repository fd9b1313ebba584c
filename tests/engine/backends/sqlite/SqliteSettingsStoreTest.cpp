// The SQLite store's own behaviour: one transaction per frame, free unchanged writes,
// persistence across reopening, its file setup, and failures at run time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/backends/sqlite/AllocationCounter.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/backends/sqlite/SqliteTestDb.h"
#include "engine/backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using engine::SqliteSettingsStore;

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> open() { return SqliteSettingsStore::open(file); }

  fdtest::TempDir dir;
  std::filesystem::path file = dir / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, AFrameCommitsAllItsWritesInOneTransaction) {
  auto store = open();
  ASSERT_TRUE(store->persistent());
  fdtest::SecondConnection other(file);
  for (int i = 0; i < 10; ++i) store->setInt("key" + std::to_string(i), i);
  EXPECT_EQ(other.rows(), 0) << "nothing reaches the file before the frame ends";
  EXPECT_EQ(store->stats().commits, 0);

  store->endFrame();
  EXPECT_EQ(store->stats().commits, 1);
  EXPECT_EQ(store->stats().rowsWritten, 10);
  EXPECT_EQ(other.rows(), 10);
  EXPECT_EQ(other.value("key7"), "7");

  store->setInt("key1", 100);
  store->setInt("key1", 101);  // twice in a frame: one row written
  store->setInt("key2", 200);
  store->endFrame();
  EXPECT_EQ(store->stats().commits, 2);
  EXPECT_EQ(store->stats().rowsWritten, 12);
  EXPECT_EQ(other.value("key1"), "101");
}

TEST_F(SqliteSettingsStoreTest, AFrameWithoutChangesCommitsNothing) {
  auto store = open();
  store->setInt("a", 1);
  store->endFrame();
  for (int i = 0; i < 100; ++i) store->endFrame();
  EXPECT_EQ(store->stats().commits, 1);
}

TEST_F(SqliteSettingsStoreTest, FlushCommitsAtOnce) {
  auto store = open();
  fdtest::SecondConnection other(file);
  store->setInt("a", 1);
  store->flush();
  EXPECT_EQ(other.value("a"), "1");
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(store->stats().commits, 1);
}

TEST_F(SqliteSettingsStoreTest, WritingAnUnchangedValueCostsNothing) {
  auto store = open();
  store->setInt("Cash", 500);
  store->endFrame();
  const std::string key = "Cash";
  int64_t before = fdtest::allocationCount();
  for (int i = 0; i < 1000; ++i) store->setInt(key, 500);
  store->endFrame();
  EXPECT_EQ(fdtest::allocationCount() - before, 0) << "an unchanged write allocates nothing";
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(store->stats().commits, 1) << "and runs no SQL";
}

TEST_F(SqliteSettingsStoreTest, ChangingAKnownKeyDoesNotAllocate) {
  auto store = open();
  store->setInt("Cash", 1);
  store->endFrame();
  const std::string key = "Cash";
  store->setInt(key, 2);  // warms SQLite's page cache
  store->endFrame();
  int64_t before = fdtest::allocationCount();
  store->setInt(key, 3);
  EXPECT_EQ(fdtest::allocationCount() - before, 0);
}

TEST_F(SqliteSettingsStoreTest, ReopeningKeepsTheValues) {
  {
    auto store = open();
    store->setInt("Cash", 1200);
    store->setInt("Level3", 1);
    store->endFrame();
    store->setInt("Cash", 1300);
    store->endFrame();
  }
  auto store = open();
  EXPECT_EQ(store->getInt("Cash"), 1300);
  EXPECT_EQ(store->getInt("Level3"), 1);
  EXPECT_EQ(store->list().size(), 2u);
}

TEST_F(SqliteSettingsStoreTest, ClosingCommitsPendingWrites) {
  {
    auto store = open();
    store->setInt("late", 9);
  }
  EXPECT_EQ(open()->getInt("late"), 9);
}

TEST_F(SqliteSettingsStoreTest, DeleteAllReachesTheFileWithTheNextCommit) {
  {
    auto store = open();
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->endFrame();
    store->deleteAll();
    store->setInt("c", 3);
    store->endFrame();
    EXPECT_EQ(store->stats().commits, 2);
  }
  auto store = open();
  EXPECT_EQ(store->list(), (std::vector<std::pair<std::string, int32_t>>{{"c", 3}}));
}

TEST_F(SqliteSettingsStoreTest, UsesWalAndCreatesParentFolders) {
  std::filesystem::path deep = dir / "a/b/c/settings.db";
  {
    auto store = SqliteSettingsStore::open(deep);
    EXPECT_TRUE(store->persistent());
    store->setInt("x", 1);
    store->flush();
    fdtest::SecondConnection other(deep);
    EXPECT_EQ(other.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.value("x"), "1");
  }
  EXPECT_TRUE(std::filesystem::exists(deep));
}

TEST_F(SqliteSettingsStoreTest, SeesValuesWrittenByAnotherProgramBeforeOpening) {
  open().reset();
  {
    fdtest::SecondConnection other(file);
    ASSERT_TRUE(
        other.exec("INSERT INTO settings(key, value) VALUES('Cash', 42), ('bad', 'text'), ('big', "
                   "5000000000)"));
  }
  engine::LogCapture log;
  auto store = open();
  EXPECT_EQ(store->getInt("Cash"), 42);
  EXPECT_FALSE(store->hasKey("bad")) << "a value that is not a 32-bit integer is ignored";
  EXPECT_FALSE(store->hasKey("big"));
  EXPECT_EQ(log.count("ignored 2 values"), 1);
}

TEST_F(SqliteSettingsStoreTest, AFolderInPlaceOfTheFileGivesAMemoryStore) {
  std::filesystem::create_directories(file);
  engine::LogCapture log;
  auto store = open();
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains(file.string()));
  store->setInt("a", 1);
  store->endFrame();
  EXPECT_EQ(store->getInt("a"), 1);
}

// Back to back commits past the checkpoint threshold, then commits with gaps (as at a
// game's frame rate): the worker's checkpoint catches up in a gap and the writer's next
// commit starts the log again; the writer never checkpoints itself.
TEST_F(SqliteSettingsStoreTest, CheckpointsRunInTheBackgroundAndTheLogStartsAgain) {
  auto store = open();
  const engine::WalCheckpointer& ckpt = *store->checkpointer();
  int frame = 0;
  for (; frame < 1100; ++frame) {
    store->setInt("key" + std::to_string(frame % 64), frame);
    store->endFrame();
  }
  EXPECT_GE(ckpt.maxWalFrames(), 1000);
  // Frames 20 ms apart (about a game's), for up to 6 s on a machine busy with other tests.
  for (int i = 0; i < 300 && ckpt.walFrames() > 2; ++i, ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    store->setInt("key" + std::to_string(frame % 64), frame);
    store->endFrame();
  }
  EXPECT_LE(ckpt.walFrames(), 2) << "the log started again";
  EXPECT_GE(ckpt.completeCheckpoints(), 1);
  EXPECT_EQ(ckpt.truncations(), 0) << "the log never reached the hard limit";
  store.reset();
  EXPECT_EQ(open()->getInt("key" + std::to_string((frame - 1) % 64)), frame - 1);
}

// Commits with no gap at all keep a background checkpoint from finishing; at the hard
// limit (4000 pages) the worker keeps commits out for a moment and empties the log, so
// it starts again instead of growing with every commit. How far past the limit it gets
// depends on how long the worker's sync in progress takes (long on a loaded machine).
TEST_F(SqliteSettingsStoreTest, BackToBackCommitsStillLetTheLogStartAgain) {
  auto store = open();
  const engine::WalCheckpointer& ckpt = *store->checkpointer();
  int frame = 0;
  // While the worker syncs and empties the log at the limit, frames pass without
  // committing (their changes stay pending), hundreds of thousands of them on a loaded
  // machine, so this loop ends on the first truncation, or at a deadline, not on a count
  // of frames.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (; ckpt.truncations() == 0 && !(ckpt.maxWalFrames() >= 4000 && ckpt.walFrames() < 100) &&
         std::chrono::steady_clock::now() < deadline;
       ++frame) {
    store->setInt("key" + std::to_string(frame % 64), frame);
    store->endFrame();
  }
  store->flush();  // waits for a truncation in progress, then commits
  // (Rarely, a pause of this thread lets the worker finish first and the log restarts
  // before the limit; that is fine too.)
  bool reachedLimit = ckpt.maxWalFrames() >= 4000;
  EXPECT_TRUE(!reachedLimit || ckpt.walFrames() < 100)
      << "the log started again; " << frame << " frames";
  EXPECT_TRUE(!reachedLimit || ckpt.truncations() >= 1) << "the worker emptied the log";
  EXPECT_FALSE(store->hasPendingChanges());
  store.reset();
  EXPECT_EQ(open()->getInt("key" + std::to_string((frame - 1) % 64)), frame - 1);
}

// A failing disk: the file-size limit makes every write past it fail (EFBIG), which
// SQLite reports like a full disk. Runs in a child so that the limit stays there.
int failingDiskChild(const std::filesystem::path& file) {
  signal(SIGXFSZ, SIG_IGN);
  engine::setLogToStdout(false);
  engine::LogCapture log;
  auto store = SqliteSettingsStore::open(file);
  store->setInt("before", 1);
  store->flush();
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  rlimit tight = limit;
  tight.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &tight);
  for (int frame = 0; frame < 100; ++frame) {
    store->setInt("k" + std::to_string(frame), frame);
    store->flush();  // flush retries at once, so every frame meets the failure
  }
  if (store->stats().failedCommits == 0) return 10;
  if (log.count("could not save") != 1) return 11;
  for (int frame = 0; frame < 100; ++frame) {
    if (store->getInt("k" + std::to_string(frame), -1) != frame) return 12;
  }
  setrlimit(RLIMIT_FSIZE, &limit);
  store->flush();
  if (store->hasPendingChanges()) return 13;
  if (log.count("works again") != 1) return 14;
  if (log.lines().size() != 2) return 15;
  return 0;
}

TEST_F(SqliteSettingsStoreTest, AFailingDiskLogsOnceAndKeepsValuesInMemory) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(failingDiskChild(file));
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see failingDiskChild for the failed check";
  auto store = open();
  EXPECT_EQ(store->getInt("before"), 1);
  EXPECT_EQ(store->getInt("k99", -1), 99) << "kept values were saved once the disk worked again";
}

}  // namespace
