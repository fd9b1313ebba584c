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
// Commits back to back (a benchmark loop, never a game at frame rate) keep a passive
// checkpoint from ever catching up, so the log grows. At `hardLimitFrames` the worker
// keeps frames from committing, runs a PASSIVE checkpoint (which syncs the log), then
// takes the commit gate, runs a TRUNCATE checkpoint (the log is emptied and cut to
// zero bytes) and lets the gate go. The writer only tries the gate in a frame: while
// the worker holds or wants it, that frame's changes stay pending for the next frame,
// so a frame never waits for a sync or a truncation, nor appends to a log that is
// being synced (such an append waits in the kernel for milliseconds).
//
// The writer's connection runs with synchronous=OFF (see SqliteSettingsStore), so it
// does not sync even the log's header when it starts the log again.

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
  /// Held by the writer around each commit and by the worker around a truncation.
  std::mutex& commitGate() { return gate_; }
  /// Takes the gate for a commit in a frame, unless the worker holds or wants it.
  bool tryEnterCommit() { return !gateWanted_.load(std::memory_order_relaxed) && gate_.try_lock(); }

  /// Worker checkpoints that copied the whole log (any thread).
  int completeCheckpoints() const { return complete_.load(std::memory_order_relaxed); }
  /// Truncating checkpoints the worker ran at the hard limit (any thread).
  int truncations() const { return truncations_.load(std::memory_order_relaxed); }
  /// Log size after the last commit, and the largest seen, in pages (writer's thread).
  int walFrames() const { return lastWalFrames_; }
  int maxWalFrames() const { return maxWalFrames_; }

 private:
  void run();
  void request();
  bool openConnection(sqlite3*& db);
  bool checkpointOnce(sqlite3*& db);
  bool truncateOnce(sqlite3*& db);
  bool reportResult(sqlite3* db, int rc);

  const std::filesystem::path file_;
  const int threshold_;
  const int hardLimit_;
  int lastWalFrames_ = 0;  ///< writer's thread only
  int maxWalFrames_ = 0;   ///< writer's thread only

  std::mutex gate_;
  std::atomic<bool> gateWanted_{false};  ///< the worker waits for the gate: frames let it have it
  std::atomic<bool> requested_{false};   ///< a request is waiting or being worked on
  std::atomic<bool> truncate_{false};    ///< the log passed the hard limit
  std::atomic<int> complete_{0};
  std::atomic<int> truncations_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;    ///< guarded by mutex_
  bool signal_ = false;  ///< guarded by mutex_
  bool failed_ = false;  ///< worker only: a failure was logged
  std::thread worker_;   ///< started and joined on the writer's thread
};

}  // namespace engine
