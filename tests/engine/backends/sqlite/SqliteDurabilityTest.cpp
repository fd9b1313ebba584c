// Killing the process loses nothing that endFrame committed, and keeps nothing that
// it did not: a child writes, ends frames, writes more, and SIGKILLs itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

/// Runs `body` in a child process that then kills itself with SIGKILL. The body must
/// not destroy its store (closing would commit): it opens one with leakedStore.
engine::SettingsStore* leakedStore(const std::filesystem::path& file) {
  return engine::openSqliteSettings(file).release();
}

void runAndKill(const std::function<void()>& body) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    engine::setLogToStdout(false);
    body();
    raise(SIGKILL);
    _exit(99);  // not reached
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(SqliteDurability, CommittedFramesSurviveAKillAndUncommittedWritesDoNot) {
  fdtest::TempDir dir;
  auto file = dir / "settings.db";
  runAndKill([&] {
    auto* store = leakedStore(file);
    store->setInt("Cash", 500);
    store->setInt("Level1", 1);
    store->endFrame();
    store->setInt("Cash", 700);
    store->endFrame();
    store->setInt("Cash", 999);  // written after the last endFrame
    store->setInt("Level2", 1);
  });
  auto store = engine::openSqliteSettings(file);
  EXPECT_EQ(store->getInt("Cash"), 700);
  EXPECT_EQ(store->getInt("Level1"), 1);
  EXPECT_FALSE(store->hasKey("Level2"));
}

TEST(SqliteDurability, AFlushSurvivesAKill) {
  fdtest::TempDir dir;
  auto file = dir / "settings.db";
  runAndKill([&] {
    auto* store = leakedStore(file);
    store->setInt("levelUnlock", 10);
    store->flush();
  });
  EXPECT_EQ(engine::openSqliteSettings(file)->getInt("levelUnlock"), 10);
}

TEST(SqliteDurability, SetIntsSurvivesAKillWholeWithTheFramesPendingWrites) {
  fdtest::TempDir dir;
  auto file = dir / "settings.db";
  runAndKill([&] {
    auto* store = leakedStore(file);
    store->setInt("Cash", 900);
    store->endFrame();
    store->setInt("Level1", 1);  // pending: goes with the next commit
    const std::pair<std::string_view, int32_t> purchase[] = {{"Cash", 400}, {"Player2", 1}};
    store->setInts(purchase);
    store->setInt("Cash", 5);  // after the purchase, never committed
  });
  auto store = engine::openSqliteSettings(file);
  EXPECT_EQ(store->getInt("Cash"), 400);
  EXPECT_EQ(store->getInt("Player2"), 1);
  EXPECT_EQ(store->getInt("Level1"), 1);
}

TEST(SqliteDurability, AKillDuringBackgroundCheckpointsLosesNothing) {
  fdtest::TempDir dir;
  auto file = dir / "settings.db";
  constexpr int kFrames = 3000;  // past the checkpoint threshold several times
  runAndKill([&] {
    auto* store = leakedStore(file);
    for (int frame = 0; frame < kFrames; ++frame) {
      store->setInt("key" + std::to_string(frame % 64), frame);
      store->endFrame();
    }
    store->setInt("key0", -1);  // never committed
  });
  auto store = engine::openSqliteSettings(file);
  ASSERT_EQ(store->list().size(), 64u);
  for (int k = 0; k < 64; ++k) {
    int last = kFrames - 64 + ((k - kFrames % 64 + 64) % 64);
    EXPECT_EQ(store->getInt("key" + std::to_string(k)), last) << "key" << k;
  }
}

}  // namespace
