#pragma once
// Keeps checkpoints (the part of WAL mode that syncs the disk) off the frame thread.
//
// The store's connection has auto-checkpointing turned off; after each commit its WAL
// hook reports the log's size here. Once the log passes `thresholdFrames`, a worker
// thread runs PASSIVE checkpoints on a connection of its own until one copies the
// whole log, so that the writer's next transaction starts the log again from the
// beginning. A passive checkpoint takes no lock that the writer needs, so commits in
// frames never wait for it. The thread starts on the first request, so short-lived
// stores (the prefs command, most tests) never start one.
//
// Two syncs stay with the writer, both rare: SQLite syncs the log's header when the
// writer starts the log again (once per cycle of about `thresholdFrames` commits), and
// when commits come back to back faster than the worker can sync (a benchmark loop,
// never a game at frame rate) so that the log reaches `hardLimitFrames`, the worker
// stands down (its checkpoint in progress is interrupted) and the writer checkpoints
// itself to keep the file bounded.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
 public:
  WalCheckpointer(std::filesystem::path file, int thresholdFrames, int hardLimitFrames);
  /// Stops the worker, waiting for a checkpoint in progress.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  /// Installs the WAL hook on the writer's connection (replacing auto-checkpoint).
  void attach(sqlite3* writer);
  /// Called by the hook after each commit, on the writer's thread.
  void walGrew(int walFrames);

  /// Worker checkpoints that copied the whole log (any thread).
  int completeCheckpoints() const { return complete_.load(std::memory_order_relaxed); }
  /// Checkpoints the writer had to run itself (writer's thread).
  int writerCheckpoints() const { return writerCheckpoints_; }
  /// Log size after the last commit, and the largest seen, in pages (writer's thread).
  int walFrames() const { return lastWalFrames_; }
  int maxWalFrames() const { return maxWalFrames_; }

 private:
  void run();
  bool checkpointOnce(sqlite3*& db);
  void writerCheckpoint();

  const std::filesystem::path file_;
  const int threshold_;
  const int hardLimit_;
  sqlite3* writer_ = nullptr;  ///< writer's thread only
  int lastWalFrames_ = 0;      ///< writer's thread only
  int maxWalFrames_ = 0;       ///< writer's thread only
  int writerCheckpoints_ = 0;  ///< writer's thread only

  std::atomic<bool> requested_{false};  ///< a request is waiting or being worked on
  std::atomic<bool> standDown_{false};  ///< the log passed the hard limit: the writer checkpoints
  std::atomic<sqlite3*> workerDb_{nullptr};  ///< the worker's connection, for sqlite3_interrupt
  std::atomic<int> complete_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;    ///< guarded by mutex_
  bool signal_ = false;  ///< guarded by mutex_
  bool failed_ = false;  ///< worker only: a failure was logged
  std::thread worker_;   ///< started and joined on the writer's thread
};

}  // namespace engine
