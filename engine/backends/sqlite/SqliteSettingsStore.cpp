#include "engine/backends/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "engine/backends/sqlite/SettingsFile.h"
#include "engine/backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// WAL size (pages) from which the background connection checkpoints; SQLite's own
/// auto-checkpoint default, about 4 MB.
constexpr int kCheckpointFrames = 1000;
/// WAL size at which the writer checkpoints itself (see WalCheckpointer), about 16 MB.
constexpr int kHardLimitFrames = 4000;
/// After a failed commit, endFrame tries again no sooner than this.
constexpr auto kRetryInterval = std::chrono::seconds(1);

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  return st;
}

/// Steps a statement that returns no rows and resets it for reuse.
int stepOnce(sqlite3_stmt* st) {
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

}  // namespace

std::unique_ptr<SettingsStore> openSqliteSettings(const std::filesystem::path& file) {
  return SqliteSettingsStore::open(file);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::filesystem::path& file) {
  Result<sqlite3*> db = sqlite_settings::openSettingsFile(file);
  if (!db) log(db.error().message);
  return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(file, db.value_or(nullptr)));
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), db_(db) {
  dirty_.reserve(64);  // so that the first frames' writes do not allocate here
  if (!db_) return;
  prepareStatements();
  if (!db_) return;
  loadValues();
  checkpointer_ = std::make_unique<WalCheckpointer>(file_, kCheckpointFrames, kHardLimitFrames);
  checkpointer_->attach(db_);
}

SqliteSettingsStore::~SqliteSettingsStore() {
  flush();
  checkpointer_.reset();  // joins the worker before its connection's database closes
  closeDatabase();
}

void SqliteSettingsStore::prepareStatements() {
  begin_ = prepare(db_, "BEGIN IMMEDIATE");
  commit_ = prepare(db_, "COMMIT");
  rollback_ = prepare(db_, "ROLLBACK");
  upsert_ = prepare(db_,
                    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  deleteAll_ = prepare(db_, "DELETE FROM settings");
  if (begin_ && commit_ && rollback_ && upsert_ && deleteAll_) return;
  engine::log("settings: cannot prepare statements for " + file_.string() + ": " +
              sqlite3_errmsg(db_) + "; settings kept in memory only");
  closeDatabase();
}

void SqliteSettingsStore::loadValues() {
  sqlite3_stmt* st = prepare(db_, "SELECT key, value FROM settings");
  int skipped = 0;
  int rc = st ? SQLITE_ROW : SQLITE_ERROR;
  while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string_view keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int64_t v = sqlite3_column_int64(st, 1);
    bool isInt32 = sqlite3_column_type(st, 1) == SQLITE_INTEGER &&
                   v >= std::numeric_limits<int32_t>::min() &&
                   v <= std::numeric_limits<int32_t>::max();
    if (isInt32) {
      values_.emplace(std::string(keyText), Entry{static_cast<int32_t>(v), false});
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE)
    engine::log("settings: cannot read " + file_.string() + ": " + sqlite3_errmsg(db_));
  sqlite3_finalize(st);
  if (skipped > 0) {
    engine::log("settings: ignored " + std::to_string(skipped) + " values in " + file_.string() +
                " that are not 32-bit integers");
  }
}

int32_t SqliteSettingsStore::getInt(std::string_view key, int32_t defaultValue) {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second.value;
}

void SqliteSettingsStore::setInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{value, false}).first;
  } else if (it->second.value == value) {
    return;  // unchanged: no SQL, no allocation
  } else {
    it->second.value = value;
  }
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&*it);
  }
}

bool SqliteSettingsStore::hasKey(std::string_view key) {
  return values_.find(key) != values_.end();
}

void SqliteSettingsStore::flush() {
  if (hasPendingChanges()) commit(true);
}

void SqliteSettingsStore::deleteAll() {
  dirty_.clear();
  values_.clear();
  deletePending_ = true;
}

void SqliteSettingsStore::endFrame() {
  if (hasPendingChanges()) commit(false);
}

std::vector<std::pair<std::string, int32_t>> SqliteSettingsStore::list() {
  std::vector<std::pair<std::string, int32_t>> all;
  all.reserve(values_.size());
  for (const auto& [key, entry] : values_) all.emplace_back(key, entry.value);
  std::sort(all.begin(), all.end());
  return all;
}

void SqliteSettingsStore::commit(bool force) {
  if (!db_) {
    markClean();
    return;
  }
  if (failing_ && !force && std::chrono::steady_clock::now() < retryAt_) return;
  int rc = runTransaction();
  if (rc != SQLITE_OK) {
    ++stats_.failedCommits;
    reportFailure(rc);
    return;
  }
  ++stats_.commits;
  stats_.rowsWritten += static_cast<int64_t>(dirty_.size());
  markClean();
  if (failing_) {
    failing_ = false;
    engine::log("settings: saving to " + file_.string() + " works again");
  }
}

/// One transaction: the pending deleteAll, then every changed key. Rolled back whole
/// on any error, leaving the changes pending.
int SqliteSettingsStore::runTransaction() {
  int rc = stepOnce(begin_);
  if (rc == SQLITE_OK && deletePending_) rc = stepOnce(deleteAll_);
  for (const Map::value_type* e : dirty_) {
    if (rc != SQLITE_OK) break;
    // The key's text lives in the map node, which outlives the statement's use of it.
    sqlite3_bind_text(upsert_, 1, e->first.data(), static_cast<int>(e->first.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, e->second.value);
    rc = stepOnce(upsert_);
  }
  if (rc == SQLITE_OK) rc = stepOnce(commit_);
  return rc;
}

void SqliteSettingsStore::reportFailure(int rc) {
  // Read the message before ROLLBACK replaces it.
  std::string why = sqlite3_errmsg(db_);
  if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
  if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
  retryAt_ = std::chrono::steady_clock::now() + kRetryInterval;
  if (failing_) return;
  failing_ = true;
  engine::log("settings: could not save to " + file_.string() + ": " + why +
              "; values kept in memory, saving will be retried");
}

void SqliteSettingsStore::markClean() {
  for (Map::value_type* e : dirty_) e->second.dirty = false;
  dirty_.clear();
  deletePending_ = false;
}

void SqliteSettingsStore::closeDatabase() {
  for (sqlite3_stmt* st : {begin_, commit_, rollback_, upsert_, deleteAll_}) sqlite3_finalize(st);
  begin_ = commit_ = rollback_ = upsert_ = deleteAll_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace engine
