#include "engine/backends/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <thread>

#include "engine/backends/sqlite/RowChecksum.h"
#include "engine/backends/sqlite/SettingsFile.h"
#include "engine/backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// WAL size (pages) from which the background connection checkpoints; SQLite's own
/// auto-checkpoint default, about 4 MB.
constexpr int kCheckpointFrames = 1000;
/// WAL size at which the worker empties the log while commits wait a frame (see
/// WalCheckpointer), about 16 MB.
constexpr int kHardLimitFrames = 4000;
/// After a failed commit, endFrame tries again no sooner than this.
constexpr auto kRetryInterval = std::chrono::seconds(1);
/// At close, a failing save is tried this many more times, this far apart.
constexpr int kCloseRetries = 3;
constexpr auto kCloseRetryPause = std::chrono::milliseconds(100);
/// Keys named in a line about unsaved or damaged rows; the rest are counted.
constexpr size_t kKeysNamed = 8;

std::string keyList(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  std::string text;
  for (size_t i = 0; i < keys.size() && i < kKeysNamed; ++i) text += (i ? ", " : "") + keys[i];
  if (keys.size() > kKeysNamed)
    text += " and " + std::to_string(keys.size() - kKeysNamed) + " more";
  return sqlite_settings::oneLine(text);
}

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
  Result<sqlite_settings::OpenedFile> opened = sqlite_settings::openSettingsFile(file);
  sqlite_settings::OpenedFile none;
  if (!opened) {
    log(opened.error().message);
    none.savingOff = opened.error().message.substr(std::string_view("settings: ").size());
  }
  return std::unique_ptr<SqliteSettingsStore>(
      new SqliteSettingsStore(file, opened ? std::move(*opened) : std::move(none)));
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file,
                                         sqlite_settings::OpenedFile opened)
    : file_(std::move(file)),
      db_(opened.db),
      lock_(std::move(opened.lock)),
      readOnly_(opened.readOnly),
      savingOff_(std::move(opened.savingOff)) {
  dirty_.reserve(64);  // so that the first frames' writes do not allocate here
  if (!db_) return;
  if (readOnly_) {
    loadValues(opened.hasChecksums);
    closeDatabase();  // read once; nothing is written this session
    return;
  }
  prepareStatements();
  if (!db_) return;
  loadValues(true);
  checkpointer_ = std::make_unique<WalCheckpointer>(file_, kCheckpointFrames, kHardLimitFrames);
  checkpointer_->attach(db_);
  // The writer's commits never sync (as with NORMAL), and with OFF it also skips the
  // sync of the log's header when the log starts again, which would otherwise land in
  // a frame. Every checkpoint runs on the checkpointer's connection, which syncs the
  // log before copying it and the file after, so a log can only start again over
  // synced pages: a power cut loses at most the latest commits, as with NORMAL. The
  // checkpoint at close runs on this connection; it goes back to NORMAL for it.
  sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
}

SqliteSettingsStore::~SqliteSettingsStore() {
  finalSave();
  checkpointer_.reset();  // joins the worker before its connection's database closes
  closeDatabase();
  lock_.reset();  // after the file is closed: the next writer may start
}

/// Commits what is pending, retrying a failing save a few times; whatever still is not
/// saved is named in one line.
void SqliteSettingsStore::finalSave() {
  flush();
  for (int i = 0; i < kCloseRetries && db_ && hasPendingChanges(); ++i) {
    std::this_thread::sleep_for(kCloseRetryPause);
    flush();
  }
  if (!hasPendingChanges()) return;
  engine::log("settings: not saved to " + file_.string() + " (" + savingProblem() +
              "): " + unsavedSummary());
}

std::string SqliteSettingsStore::unsavedSummary() const {
  std::vector<std::string> keys;
  keys.reserve(dirty_.size());
  for (const Map::value_type* e : dirty_)
    keys.push_back(e->first + " = " + std::to_string(e->second.value));
  std::string text =
      std::to_string(dirty_.size()) + (dirty_.size() == 1 ? " changed value" : " changed values");
  if (!keys.empty()) text += " (" + keyList(std::move(keys)) + ")";
  if (deletePending_) text += ", after deleting every key";
  return text;
}

std::string SqliteSettingsStore::savingProblem() const {
  if (!db_) return savingOff_.empty() ? "saving is off" : "saving is off: " + savingOff_;
  if (failing_) return failure_;
  return {};
}

void SqliteSettingsStore::prepareStatements() {
  begin_ = prepare(db_, "BEGIN IMMEDIATE");
  commit_ = prepare(db_, "COMMIT");
  rollback_ = prepare(db_, "ROLLBACK");
  upsert_ = prepare(db_,
                    "INSERT INTO settings(key, value, sum) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum");
  deleteAll_ = prepare(db_, "DELETE FROM settings");
  if (begin_ && commit_ && rollback_ && upsert_ && deleteAll_) return;
  std::string why = sqlite3_errmsg(db_);
  savingOff_ = "cannot prepare statements for " + file_.string() + ": " + why;
  engine::log("settings: " + savingOff_ + "; saving is off (settings kept in memory only)");
  closeDatabase();
}

void SqliteSettingsStore::loadValues(bool hasChecksums) {
  sqlite3_stmt* st = prepare(db_, hasChecksums ? "SELECT key, value, sum FROM settings"
                                               : "SELECT key, value FROM settings");
  int skipped = 0;
  std::vector<std::string> damaged;
  int rc = st ? SQLITE_ROW : SQLITE_ERROR;
  while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string_view keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int64_t v = sqlite3_column_int64(st, 1);
    bool isInt32 = sqlite3_column_type(st, 1) == SQLITE_INTEGER &&
                   v >= std::numeric_limits<int32_t>::min() &&
                   v <= std::numeric_limits<int32_t>::max();
    bool sumRight =
        !hasChecksums || (sqlite3_column_type(st, 2) == SQLITE_INTEGER &&
                          sqlite3_column_int64(st, 2) ==
                              sqlite_settings::rowChecksum(keyText, static_cast<int32_t>(v)));
    if (!sumRight) {
      damaged.emplace_back(keyText);
    } else if (isInt32) {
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
  if (!damaged.empty()) repairRows(damaged);
}

/// Rows whose checksum fails: a copy of the file is kept beside, and the table is
/// written again with the sound rows only. One line names the rows.
void SqliteSettingsStore::repairRows(const std::vector<std::string>& damaged) {
  std::string rows = std::to_string(damaged.size()) +
                     (damaged.size() == 1 ? " damaged row" : " damaged rows") + " in " +
                     file_.string() + " (checksum fails: " + keyList(damaged) + ")";
  if (readOnly_) {
    engine::log("settings: " + rows + " left out");
    return;
  }
  // The copy must hold the committed log too: checkpoint it into the file first.
  sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  Result<std::filesystem::path> copy = sqlite_settings::keepCopy(file_);
  std::string kept = copy ? "kept a copy beside as " + copy->string()
                          : "no copy could be kept (" + copy.error().message + ")";
  deletePending_ = true;  // the next commit writes every sound row again
  for (auto& node : values_) {
    node.second.dirty = true;
    dirty_.push_back(&node);
  }
  commit(true);
  engine::log("settings: " + rows + "; " + kept + "; the other values are kept");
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
  if (!db_) return;  // saving is off: the changes stay pending, and are named at close
  if (failing_ && !force && std::chrono::steady_clock::now() < retryAt_) return;
  // While the checkpointer truncates the log, a frame's changes wait for the next
  // frame; flush waits for the truncation instead.
  std::unique_lock<std::mutex> gate;
  if (checkpointer_ && force) {
    gate = std::unique_lock(checkpointer_->commitGate());
  } else if (checkpointer_) {
    if (!checkpointer_->tryEnterCommit()) {
      ++stats_.deferredCommits;
      return;
    }
    gate = std::unique_lock(checkpointer_->commitGate(), std::adopt_lock);
  }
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
    sqlite3_bind_int64(upsert_, 3, sqlite_settings::rowChecksum(e->first, e->second.value));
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
  failure_ = "could not save: " + why;
  engine::log(
      "settings: could not save to " + file_.string() + ": " + why +
      "; progress is not being saved for now (values kept in memory, saving will be retried)");
}

void SqliteSettingsStore::markClean() {
  for (Map::value_type* e : dirty_) e->second.dirty = false;
  dirty_.clear();
  deletePending_ = false;
}

void SqliteSettingsStore::closeDatabase() {
  if (db_ && !readOnly_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  for (sqlite3_stmt* st : {begin_, commit_, rollback_, upsert_, deleteAll_}) sqlite3_finalize(st);
  begin_ = commit_ = rollback_ = upsert_ = deleteAll_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace engine
