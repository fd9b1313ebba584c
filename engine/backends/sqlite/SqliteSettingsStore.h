#pragma once
// The settings store on an SQLite file (see engine/services/SettingsStore.h for the
// contract). The table is `settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL,
// sum INTEGER)`, `sum` being each row's checksum (see RowChecksum.h).
//
//   auto store = engine::openSqliteSettings(dataDir / "settings.db");
//   engine::services().settings = store.get();
//
// How it behaves:
//   - Every value is read into memory at open; reads never touch the file.
//   - A write of the value a key already holds does nothing (no SQL, no allocation).
//     A changed key is marked and committed with the others at endFrame, in one
//     transaction of reused prepared statements (UPSERT). flush commits at once.
//   - WAL journal, synchronous=NORMAL: a commit appends to the WAL without a disk sync,
//     so it survives a crash of the process (not a power cut). Checkpoints (which do
//     sync) run on a background connection and thread, never in a frame.
//   - One process writes a file at a time (a lock on `<name>.lock`). A second instance
//     waits a moment for the first to close, then reads the values and saves nothing.
//   - A file that is not a database, fails `PRAGMA quick_check`, or holds no settings
//     table of the right shape is renamed to `<name>.damaged-YYYYmmdd-HHMMSS` (its -wal
//     and -shm too), never deleted; one log line names it and the reason, and a fresh
//     store starts. A damaged -wal, or rows whose checksum fails, are copied beside the
//     same way; the store keeps everything else. An empty file gets a line too.
//   - Files from before the checksum column get it at open.
//   - When the file or its folder cannot be written, the values are read and saving is
//     off for the session (one line); with no file to read, the store is memory only.
//   - A failed commit (disk full, I/O error, locked by another process) logs one line,
//     keeps every value pending in memory and retries at most once a second (flush
//     retries at once); a line is logged again when saving works again.
//   - The destructor commits pending writes, retrying a few times; whatever still could
//     not be saved is named in one line.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backends/sqlite/SettingsFile.h"
#include "engine/services/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

/// Opens (creating it and its parent directories when missing) the settings file.
/// Never fails: a damaged file is moved aside, an unusable one gives a memory-only store.
std::unique_ptr<SettingsStore> openSqliteSettings(const std::filesystem::path& file);

/// Counters for tests and benchmarks.
struct SqliteSettingsStats {
  int64_t commits = 0;          ///< transactions committed
  int64_t rowsWritten = 0;      ///< UPSERTs executed inside committed transactions
  int64_t failedCommits = 0;    ///< transactions that failed and were rolled back
  int64_t deferredCommits = 0;  ///< frames whose commit waited for a log truncation
};

class SqliteSettingsStore final : public SettingsStore {
 public:
  /// Same as openSqliteSettings, with the concrete type (for tests and benchmarks).
  static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int32_t getInt(std::string_view key, int32_t defaultValue) override;
  using SettingsStore::getInt;
  void setInt(std::string_view key, int32_t value) override;
  bool hasKey(std::string_view key) override;
  void flush() override;
  void deleteAll() override;
  void endFrame() override;
  std::vector<std::pair<std::string, int32_t>> list() override;
  std::string savingProblem() const override;
  bool hasUnsavedChanges() const override { return hasPendingChanges(); }

  /// False when nothing reaches the file (memory only, or saving off).
  bool persistent() const { return db_ != nullptr; }
  /// True when the values were read from the file but saving is off for the session.
  bool readOnly() const { return readOnly_; }
  /// True while some write or deleteAll has not been committed.
  bool hasPendingChanges() const { return deletePending_ || !dirty_.empty(); }
  const SqliteSettingsStats& stats() const { return stats_; }
  /// The checkpoint worker's counters (null when memory only), for tests and benchmarks.
  const WalCheckpointer* checkpointer() const { return checkpointer_.get(); }
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Entry {
    int32_t value;
    bool dirty;  ///< true exactly when the entry is listed in dirty_
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  SqliteSettingsStore(std::filesystem::path file, sqlite_settings::OpenedFile opened);
  void prepareStatements();
  void loadValues(bool hasChecksums);
  void repairRows(const std::vector<std::string>& damaged);
  void finalSave();
  std::string unsavedSummary() const;
  void commit(bool force);
  int runTransaction();
  void markClean();
  void reportFailure(int rc);
  void closeDatabase();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;  ///< null: memory only
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  std::unique_ptr<sqlite_settings::StoreLock> lock_;
  bool readOnly_ = false;
  std::string savingOff_;  ///< why nothing reaches the file (empty while it can)

  Map values_;
  /// Entries changed since the last commit; node pointers stay valid until erased,
  /// and entries are erased only by deleteAll, which empties this list too.
  std::vector<Map::value_type*> dirty_;
  bool deletePending_ = false;  ///< deleteAll not committed yet

  bool failing_ = false;  ///< the last commit failed (one line was logged)
  std::string failure_;   ///< why, while failing_
  std::chrono::steady_clock::time_point retryAt_{};
  SqliteSettingsStats stats_;
};

}  // namespace engine
