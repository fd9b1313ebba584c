#pragma once
// A second, independent connection to a settings file: what another process would see.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace fdtest {

class SecondConnection {
 public:
  explicit SecondConnection(const std::filesystem::path& file) {
    sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~SecondConnection() { sqlite3_close(db_); }
  SecondConnection(const SecondConnection&) = delete;
  SecondConnection& operator=(const SecondConnection&) = delete;

  /// First column of the first row as text ("" when no row, "error: ..." on failure).
  std::string text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      return "error: " + err();
    std::string result;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && sqlite3_column_text(st, 0))
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) result = "error: " + err();
    sqlite3_finalize(st);
    return result;
  }
  /// The stored value of a key as text, "" when missing.
  std::string value(const std::string& key) {
    return text("SELECT value FROM settings WHERE key = '" + key + "'");
  }
  int rows() { return std::stoi(text("SELECT count(*) FROM settings")); }
  bool exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  std::string err() { return sqlite3_errmsg(db_); }
  sqlite3* db_ = nullptr;
};

}  // namespace fdtest
