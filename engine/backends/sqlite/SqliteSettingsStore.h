#pragma once
// The settings store on an SQLite file (see engine/services/SettingsStore.h for the
// contract). The table is `settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)`.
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
//   - A file that is not a database, fails `PRAGMA quick_check`, or holds no settings
//     table of the right shape is renamed to `<name>.damaged-YYYYmmdd-HHMMSS` (its -wal
//     and -shm too), never deleted; one log line names it and the reason, and a fresh
//     store starts.
//   - A failed commit (disk full, I/O error, locked by another process) logs one line,
//     keeps every value in memory and retries at most once a second (flush retries at
//     once); a line is logged again when saving works again. When the file cannot be
//     opened at all the store runs in memory only.
//   - The destructor commits pending writes.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  int64_t commits = 0;        ///< transactions committed
  int64_t rowsWritten = 0;    ///< UPSERTs executed inside committed transactions
  int64_t failedCommits = 0;  ///< transactions that failed and were rolled back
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

  /// False when the store runs in memory only (the file could not be opened).
  bool persistent() const { return db_ != nullptr; }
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

  SqliteSettingsStore(std::filesystem::path file, sqlite3* db);
  void prepareStatements();
  void loadValues();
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

  Map values_;
  /// Entries changed since the last commit; node pointers stay valid until erased,
  /// and entries are erased only by deleteAll, which empties this list too.
  std::vector<Map::value_type*> dirty_;
  bool deletePending_ = false;  ///< deleteAll not committed yet

  bool failing_ = false;  ///< the last commit failed (one line was logged)
  std::chrono::steady_clock::time_point retryAt_{};
  SqliteSettingsStats stats_;
};

}  // namespace engine
