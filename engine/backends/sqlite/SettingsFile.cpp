#include "engine/backends/sqlite/SettingsFile.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::sqlite_settings {
namespace {

namespace fs = std::filesystem;

/// Busy wait allowed while checking the file at open (another process may be committing).
constexpr int kOpenBusyMs = 1000;
/// Busy wait allowed for a commit in a frame; longer contention is a failed commit
/// that is retried later, so a frame never stalls on another process.
constexpr int kFrameBusyMs = 5;

std::string pathText(const fs::path& p) { return p.string(); }

Result<sqlite3*> openRaw(const fs::path& file) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(pathText(file).c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return fail(std::move(error));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyMs);
  return db;
}

/// Runs one statement, giving the first column of its first row (empty when none).
int queryText(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      text = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return rc;
}

bool isDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool sameType(std::string a, std::string_view b) {
  for (char& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return a == b;
}

/// Checks the shape of the settings table: nothing when right or absent from an
/// empty database.
std::optional<std::string> schemaProblem(sqlite3* db, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid", -1,
                          &st, nullptr);
  if (rc != SQLITE_OK) return sqlite3_errmsg(db);
  sqlite3_bind_text(st, 1, kTable, -1, SQLITE_STATIC);
  std::string columns;
  int count = 0;
  bool right = true;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    int pk = sqlite3_column_int(st, 2);
    columns += (count ? ", " : "") + name + " " + type;
    right = right && (count == 0 ? name == "key" && sameType(type, "TEXT") && pk == 1
                                 : name == "value" && sameType(type, "INTEGER") && pk == 0);
    ++count;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
  rc = SQLITE_OK;
  if (count == 2 && right) return std::nullopt;
  if (count > 0) return "the settings table has the wrong shape (" + columns + ")";
  std::string objects;
  rc = queryText(db, "SELECT group_concat(name, ', ') FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return sqlite3_errmsg(db);
  if (objects.empty()) return std::nullopt;  // an empty database: a fresh store
  return "no settings table, but other tables (" + objects + ")";
}

Result<void> configure(sqlite3* db) {
  std::string mode;
  int rc = queryText(db, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK && mode != "wal") {
    engine::log("settings: WAL journal unavailable (journal mode " + mode +
                "); commits will be slower");
  }
  // journal_size_limit: a log that grew past its usual size is cut back when it restarts.
  const char* setup =
      "PRAGMA synchronous=NORMAL;"
      "PRAGMA journal_size_limit=4194304;"
      "CREATE TABLE IF NOT EXISTS settings("
      "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db));
  sqlite3_busy_timeout(db, kFrameBusyMs);
  return {};
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  return fs::path(p.string() + std::string(suffix));
}

bool taken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec) || fs::exists(withSuffix(p, "-wal"), ec) ||
         fs::exists(withSuffix(p, "-shm"), ec);
}

/// A non-empty file that does not start with SQLite's header is no database; found
/// without SQLite, which would otherwise take an -wal beside it for its own and delete it.
bool lacksSqliteHeader(const fs::path& file) {
  static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating NUL
  std::ifstream in(file, std::ios::binary);
  char head[16] = {};
  in.read(head, sizeof head);
  if (in.gcount() == 0) return false;  // empty or missing: a fresh database
  return in.gcount() < 16 || std::memcmp(head, kMagic, sizeof kMagic) != 0;
}

tl::unexpected<Error> memoryOnly(const std::string& line) {
  return fail(line + "; settings kept in memory only");
}

}  // namespace

std::optional<std::string> damageReason(sqlite3* db, bool& notDamage) {
  notDamage = false;
  // While checking, closing must not checkpoint: a damaged file and its -wal are moved
  // aside exactly as they were.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string result;
  int rc = queryText(db, "PRAGMA quick_check(1)", result);
  if (rc == SQLITE_OK && result != "ok") return "quick_check: " + result;
  std::optional<std::string> problem;
  if (rc == SQLITE_OK) problem = schemaProblem(db, rc);
  if (rc == SQLITE_OK) {
    if (!problem) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return problem;
  }
  notDamage = !isDamageCode(rc);
  return std::string(sqlite3_errmsg(db));
}

Result<fs::path> moveAside(const fs::path& file) {
  fs::path base = withSuffix(file, ".damaged-" + timeStamp());
  fs::path aside = base;
  for (int n = 2; taken(aside); ++n) aside = withSuffix(base, "-" + std::to_string(n));
  std::error_code ec;
  fs::rename(file, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    if (ec) break;
    if (fs::exists(withSuffix(file, suffix), ec))
      fs::rename(withSuffix(file, suffix), withSuffix(aside, suffix), ec);
  }
  if (ec) return fail(ec.message());
  return aside;
}

namespace {

/// Opens `file` and checks it. Null with `reason` set when it is damaged; fails when it
/// cannot be opened at all.
Result<sqlite3*> openChecked(const fs::path& file, std::optional<std::string>& reason,
                             bool& notDamage) {
  if (lacksSqliteHeader(file)) {
    reason = "file is not a database (no SQLite header)";
    return nullptr;
  }
  Result<sqlite3*> db = openRaw(file);
  if (db && (reason = damageReason(*db, notDamage))) {
    sqlite3_close(*db);
    *db = nullptr;
  }
  return db;
}

}  // namespace

Result<sqlite3*> openSettingsFile(const fs::path& file) {
  const std::string name = pathText(file);
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return memoryOnly("settings: cannot create the folder of " + name + ": " + ec.message());
  if (fs::is_directory(file, ec))
    return memoryOnly("settings: cannot open " + name + ": it is a folder");
  std::optional<std::string> reason;
  bool notDamage = false;
  Result<sqlite3*> db = openChecked(file, reason, notDamage);
  if (reason && notDamage) return memoryOnly("settings: cannot read " + name + ": " + *reason);
  if (reason) {
    Result<fs::path> aside = moveAside(file);
    if (!aside) {
      return memoryOnly("settings: " + name + " is damaged (" + *reason +
                        ") and could not be moved aside (" + aside.error().message + ")");
    }
    engine::log("settings: moved damaged file " + name + " aside to " + pathText(*aside) + " (" +
                *reason + "); starting a fresh store");
    db = openRaw(file);
  }
  if (!db) return memoryOnly("settings: cannot open " + name + ": " + db.error().message);
  if (Result<void> ready = configure(*db); !ready) {
    sqlite3_close(*db);
    return memoryOnly("settings: cannot set up " + name + ": " + ready.error().message);
  }
  return db;
}

}  // namespace engine::sqlite_settings
