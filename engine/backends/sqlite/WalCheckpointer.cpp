#include "engine/backends/sqlite/WalCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

int onWalCommit(void* self, sqlite3*, const char*, int walFrames) {
  static_cast<WalCheckpointer*>(self)->walGrew(walFrames);
  return SQLITE_OK;
}

// A checkpoint that could not copy the whole log is tried again after a pause that
// doubles up to the longest; a whole one is followed by the longest pause.
constexpr auto kFirstPause = std::chrono::milliseconds(1);
constexpr auto kLongestPause = std::chrono::milliseconds(64);

}  // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path file, int thresholdFrames,
                                 int hardLimitFrames)
    : file_(std::move(file)), threshold_(thresholdFrames), hardLimit_(hardLimitFrames) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void WalCheckpointer::attach(sqlite3* writer) { sqlite3_wal_hook(writer, &onWalCommit, this); }

void WalCheckpointer::walGrew(int walFrames) {
  lastWalFrames_ = walFrames;
  maxWalFrames_ = std::max(maxWalFrames_, walFrames);
  if (walFrames >= hardLimit_ && !truncate_.load(std::memory_order_relaxed)) {
    truncate_.store(true, std::memory_order_relaxed);
    request();
    return;
  }
  if (walFrames < threshold_ || requested_.load(std::memory_order_relaxed)) return;
  requested_.store(true, std::memory_order_relaxed);
  request();
}

void WalCheckpointer::request() {
  {
    std::lock_guard lock(mutex_);
    signal_ = true;
  }
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { run(); });
  } else {
    wake_.notify_one();
  }
}

void WalCheckpointer::run() {
  sqlite3* db = nullptr;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait(lock, [this] { return stop_ || signal_; });
    signal_ = false;
    for (auto pause = kFirstPause; !stop_; pause = std::min(pause * 2, kLongestPause)) {
      lock.unlock();
      bool done = truncate_.load(std::memory_order_relaxed) ? truncateOnce(db) : checkpointOnce(db);
      lock.lock();
      // Pause after every attempt, longest after a whole one: a writer committing back
      // to back keeps the log from starting again, and checkpoints one after another
      // would only contend with it for the log's locks.
      wake_.wait_for(lock, done ? kLongestPause : pause, [this] { return stop_; });
      if (done && !truncate_.load(std::memory_order_relaxed)) break;
    }
    requested_.store(false, std::memory_order_relaxed);
  }
  lock.unlock();
  sqlite3_close(db);
}

bool WalCheckpointer::openConnection(sqlite3*& db) {
  if (db) return true;
  int rc = sqlite3_open_v2(file_.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // A connection opens the WAL only once it reads the database; until then a
  // checkpoint on it does nothing.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  reportResult(db, rc);
  sqlite3_close(db);
  db = nullptr;
  return false;
}

/// One passive checkpoint; false when it should be tried again soon (it could not copy
/// the whole log), true when there is nothing more to do until the next request.
bool WalCheckpointer::checkpointOnce(sqlite3*& db) {
  if (!openConnection(db)) return true;
  int logFrames = 0, copiedFrames = 0;
  int rc =
      sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  if (rc != SQLITE_OK) return reportResult(db, rc);
  failed_ = false;
  if (logFrames < 0) return true;  // not in WAL mode: nothing to checkpoint
  if (copiedFrames < logFrames) return false;
  complete_.fetch_add(1, std::memory_order_relaxed);
  return true;
}

/// At the hard limit: with the writer kept out by the gate, copy the whole log and cut
/// it to zero bytes. False when it should be tried again (a reader of another process
/// was in the way).
bool WalCheckpointer::truncateOnce(sqlite3*& db) {
  if (!openConnection(db)) {
    truncate_.store(false, std::memory_order_relaxed);
    return true;
  }
  // Frames stop committing before the sync: an append to the log waits in the kernel
  // while the log is being synced. A passive checkpoint first syncs and copies most of
  // the log without the gate (flush may still commit); behind the gate only the rest
  // is left.
  gateWanted_.store(true, std::memory_order_relaxed);  // the writer stops taking the gate
  int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    gateWanted_.store(false, std::memory_order_relaxed);
    truncate_.store(false, std::memory_order_relaxed);
    return reportResult(db, rc);
  }
  {
    std::lock_guard gate(gate_);
    rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  gateWanted_.store(false, std::memory_order_relaxed);
  if (rc == SQLITE_BUSY) return false;
  truncate_.store(false, std::memory_order_relaxed);
  if (rc != SQLITE_OK) return reportResult(db, rc);
  failed_ = false;
  truncations_.fetch_add(1, std::memory_order_relaxed);
  complete_.fetch_add(1, std::memory_order_relaxed);
  return true;
}

/// Logs a failure once; returns whether the request is done with (true) or should be
/// tried again soon (false: another checkpoint holds the lock).
bool WalCheckpointer::reportResult(sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_BUSY) return false;
  if (!failed_) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    engine::log("settings: background checkpoint of " + file_.string() + " failed: " + why);
  }
  failed_ = true;
  return true;  // give up until the next request
}

}  // namespace engine
