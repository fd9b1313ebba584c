#include "engine/backends/sqlite/SettingsFile.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/backends/sqlite/RowChecksum.h"
#include "engine/backends/sqlite/WalCheck.h"
#include "engine/core/Log.h"

namespace engine::sqlite_settings {
namespace {

namespace fs = std::filesystem;

/// Busy wait allowed while checking the file at open (another process may be committing).
constexpr int kOpenBusyMs = 1000;
/// Busy wait allowed for a commit in a frame; longer contention is a failed commit
/// that is retried later, so a frame never stalls on another process.
constexpr int kFrameBusyMs = 5;
/// How long a second instance waits for the first to let the store go (it may be
/// closing) before it runs read-only.
constexpr std::chrono::milliseconds kWaitForOtherInstance{1500};

std::string pathText(const fs::path& p) { return p.string(); }

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  return fs::path(p.string() + std::string(suffix));
}

Result<sqlite3*> openWith(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return fail(std::move(error));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyMs);
  return db;
}

Result<sqlite3*> openRaw(const fs::path& file) {
  return openWith(pathText(file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

/// A file: URI for `file` with the given query ("mode=ro").
std::string fileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || std::strchr("/-_.~", c)) {
      uri += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return uri + "?" + std::string(query);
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

/// A failure that a read-only connection may get past: no write access to the file
/// or its folder (the -wal and -shm cannot be made).
bool isAccessCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_AUTH;
}

bool sameType(std::string a, std::string_view b) {
  for (char& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return a == b;
}

/// The settings table's columns, in order: key, value and (since checksums) sum.
bool rightColumn(int index, const std::string& name, const std::string& type, int pk) {
  switch (index) {
    case 0:
      return name == "key" && sameType(type, "TEXT") && pk == 1;
    case 1:
      return name == "value" && sameType(type, "INTEGER") && pk == 0;
    case 2:
      return name == "sum" && sameType(type, "INTEGER") && pk == 0;
    default:
      return false;
  }
}

/// Checks the shape of the settings table: nothing when right (with or without the
/// checksum column) or absent from an empty database.
std::optional<std::string> schemaProblem(sqlite3* db, int& rc, int& columnCount) {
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
    columns += (count ? ", " : "") + name + " " + type;
    right = right && rightColumn(count, name, type, sqlite3_column_int(st, 2));
    ++count;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
  rc = SQLITE_OK;
  columnCount = count;
  if ((count == 2 || count == 3) && right) return std::nullopt;
  if (count > 0) return "the settings table has the wrong shape (" + columns + ")";
  std::string objects;
  rc = queryText(db, "SELECT group_concat(name, ', ') FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return sqlite3_errmsg(db);
  if (objects.empty()) return std::nullopt;  // an empty database: a fresh store
  return "no settings table, but other tables (" + objects + ")";
}

void rowSumFunction(sqlite3_context* ctx, int, sqlite3_value** args) {
  const char* key = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  std::string_view keyText(key ? key : "", static_cast<size_t>(sqlite3_value_bytes(args[0])));
  sqlite3_result_int64(ctx,
                       rowChecksum(keyText, static_cast<int32_t>(sqlite3_value_int64(args[1]))));
}

/// Adds the checksum column to a table written before it existed, and fills in the
/// checksums of rows written without one (by an older build or another program).
int migrateToChecksums(sqlite3* db, bool addColumn) {
  sqlite3_create_function(db, "settings_row_sum", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                          &rowSumFunction, nullptr, nullptr);
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && addColumn)
    rc = sqlite3_exec(db, "ALTER TABLE settings ADD COLUMN sum INTEGER", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc =
        sqlite3_exec(db, "UPDATE settings SET sum = settings_row_sum(key, value) WHERE sum IS NULL",
                     nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

int columnCount(sqlite3* db) {
  int rc = SQLITE_OK, count = 0;
  schemaProblem(db, rc, count);
  return count;
}

bool lacksSomeChecksum(sqlite3* db) {
  std::string found;
  return queryText(db, "SELECT 1 FROM settings WHERE sum IS NULL LIMIT 1", found) == SQLITE_OK &&
         found == "1";
}

Result<void> configure(sqlite3* db) {
  std::string mode;
  int rc = queryText(db, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK && mode != "wal") {
    engine::log("settings: WAL journal unavailable (journal mode " + mode +
                "); commits will be slower");
  }
  // No journal_size_limit: cutting a grown log back would happen inside a frame's
  // commit; the background checkpointer keeps the log's size bounded instead.
  const char* setup =
      "PRAGMA synchronous=NORMAL;"
      "PRAGMA journal_size_limit=-1;"
      "CREATE TABLE IF NOT EXISTS settings("
      "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, sum INTEGER) WITHOUT ROWID;";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && (columnCount(db) == 2 || lacksSomeChecksum(db)))
    rc = migrateToChecksums(db, columnCount(db) == 2);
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

bool taken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec) || fs::exists(withSuffix(p, "-wal"), ec) ||
         fs::exists(withSuffix(p, "-shm"), ec);
}

/// A free `<file>.damaged-YYYYmmdd-HHMMSS[-n]` name.
fs::path asideName(const fs::path& file) {
  fs::path base = withSuffix(file, ".damaged-" + timeStamp());
  fs::path aside = base;
  for (int n = 2; taken(aside); ++n) aside = withSuffix(base, "-" + std::to_string(n));
  return aside;
}

uintmax_t sizeOf(const fs::path& p) {
  std::error_code ec;
  uintmax_t size = fs::file_size(p, ec);
  return ec ? 0 : size;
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
  return fail(oneLine(line) + "; saving is off (settings kept in memory only)");
}

/// Opens `file` and checks it. Null with `reason` set when it is damaged; fails when it
/// cannot be opened at all.
Result<sqlite3*> openChecked(const fs::path& file, std::optional<std::string>& reason,
                             bool& notDamage, int& code) {
  if (lacksSqliteHeader(file)) {
    reason = "file is not a database (no SQLite header)";
    return nullptr;
  }
  Result<sqlite3*> db = openRaw(file);
  if (db && (reason = damageReason(*db, notDamage, code))) {
    sqlite3_close(*db);
    *db = nullptr;
  }
  return db;
}

/// Opens `file` for reading only; `why` says why it cannot be written.
Result<OpenedFile> openReadOnly(const fs::path& file, const std::string& why) {
  const std::string name = pathText(file);
  if (lacksSqliteHeader(file))
    return memoryOnly("settings: " + name + " is not a database, and " + why);
  // Without write access to the folder the -shm cannot be made; an immutable open
  // reads the file alone then (nobody can be writing it).
  std::optional<std::string> reason;
  for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
    Result<sqlite3*> db = openWith(fileUri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!db) {
      reason = db.error().message;
      continue;
    }
    bool notDamage = false;
    int code = SQLITE_OK;
    reason = damageReason(*db, notDamage, code);
    if (!reason) {
      engine::log(oneLine("settings: " + why +
                          "; the saved progress is shown, but saving is off for this session"));
      return OpenedFile{
          .db = *db, .readOnly = true, .savingOff = why, .hasChecksums = columnCount(*db) != 2};
    }
    sqlite3_close(*db);
    if (!notDamage)
      return memoryOnly("settings: " + name + " is damaged (" + *reason + ") and " + why);
  }
  return memoryOnly("settings: cannot read " + name + " (" + reason.value_or("") + ") and " + why);
}

/// The log beside `file` is checked before SQLite replays (and then deletes) it; a
/// damaged one is copied beside first, and SQLite keeps what precedes the damage.
void keepDamagedLog(const fs::path& file) {
  const fs::path wal = withSuffix(file, "-wal");
  if (sizeOf(wal) == 0 || lacksSqliteHeader(file)) return;
  std::optional<std::string> damage = walDamage(wal);
  if (!damage) return;
  Result<fs::path> copy = keepCopy(file);
  if (!copy) {
    engine::log(oneLine("settings: the log " + pathText(wal) + " is damaged (" + *damage +
                        ") and no copy could be kept (" + copy.error().message +
                        "); values committed after the damage are lost"));
    return;
  }
  engine::log(oneLine("settings: the log " + pathText(wal) + " is damaged (" + *damage +
                      "); kept a copy beside as " + pathText(*copy) +
                      "-wal; values committed after the damage are lost"));
}

Result<OpenedFile> openWritable(const fs::path& file, std::unique_ptr<StoreLock> lock) {
  const std::string name = pathText(file);
  std::error_code ec;
  if (fs::exists(file, ec) && sizeOf(file) == 0 && sizeOf(withSuffix(file, "-wal")) == 0) {
    engine::log("settings: " + name + " is empty (zero length); starting a fresh store");
  }
  keepDamagedLog(file);
  std::optional<std::string> reason;
  bool notDamage = false;
  int code = SQLITE_OK;
  Result<sqlite3*> db = openChecked(file, reason, notDamage, code);
  if (reason && notDamage && isAccessCode(code))
    return openReadOnly(file, "cannot write " + name + ": " + *reason);
  if (reason && notDamage) return memoryOnly("settings: cannot read " + name + ": " + *reason);
  if (reason) {
    Result<fs::path> aside = moveAside(file);
    if (!aside) {
      return memoryOnly("settings: " + name + " is damaged (" + *reason +
                        ") and could not be moved aside (" + aside.error().message + ")");
    }
    engine::log(oneLine("settings: moved damaged file " + name + " aside to " + pathText(*aside) +
                        " (" + *reason + "); starting a fresh store"));
    db = openRaw(file);
  }
  if (!db) return memoryOnly("settings: cannot open " + name + ": " + db.error().message);
  Result<void> ready = configure(*db);
  int rc = sqlite3_errcode(*db);
  bool readOnlyFile = sqlite3_db_readonly(*db, "main") == 1;
  if (!ready || readOnlyFile) {
    sqlite3_close(*db);
    if (readOnlyFile) return openReadOnly(file, name + " is read-only");
    if (isAccessCode(rc))
      return openReadOnly(file, "cannot write " + name + ": " + ready.error().message);
    return memoryOnly("settings: cannot set up " + name + ": " + ready.error().message);
  }
  return OpenedFile{.db = *db, .lock = std::move(lock)};
}

}  // namespace

std::string oneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      while (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) ++i;
      line += "; ";
    } else {
      line += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
  }
  return line;
}

std::optional<std::string> damageReason(sqlite3* db, bool& notDamage, int& code) {
  notDamage = false;
  code = SQLITE_OK;
  // While checking, closing must not checkpoint: a damaged file and its -wal are moved
  // aside exactly as they were.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string result;
  int rc = queryText(db, "PRAGMA quick_check(1)", result);
  if (rc == SQLITE_OK && result != "ok") return "quick_check: " + oneLine(result);
  std::optional<std::string> problem;
  int columns = 0;
  if (rc == SQLITE_OK) problem = schemaProblem(db, rc, columns);
  if (rc == SQLITE_OK) {
    if (!problem) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return problem;
  }
  notDamage = !isDamageCode(rc);
  code = rc;
  return std::string(sqlite3_errmsg(db));
}

Result<fs::path> moveAside(const fs::path& file) {
  fs::path aside = asideName(file);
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

Result<fs::path> keepCopy(const fs::path& file) {
  fs::path aside = asideName(file);
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (ec) break;
    if (fs::exists(withSuffix(file, suffix), ec))
      fs::copy_file(withSuffix(file, suffix), withSuffix(aside, suffix), ec);
  }
  if (ec) return fail(ec.message());
  return aside;
}

Result<OpenedFile> openSettingsFile(const fs::path& file) {
  const std::string name = pathText(file);
  std::error_code ec;
  if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    if (ec)
      return memoryOnly("settings: cannot create the folder of " + name + ": " + ec.message());
  }
  if (fs::is_directory(file, ec))
    return memoryOnly("settings: cannot open " + name + ": it is a folder");
  std::string why;
  bool heldElsewhere = false;
  std::unique_ptr<StoreLock> lock =
      StoreLock::take(file, kWaitForOtherInstance, why, heldElsewhere);
  if (lock && !why.empty()) engine::log("settings: " + why);
  if (lock) return openWritable(file, std::move(lock));
  if (fs::exists(file, ec) && sizeOf(file) > 0) return openReadOnly(file, why);
  return memoryOnly("settings: " + why);
}

}  // namespace engine::sqlite_settings
