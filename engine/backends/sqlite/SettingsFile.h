#pragma once
// Opening the settings file: parent directories, the one-writer lock, the damage
// checks, keeping damaged files beside, the connection's pragmas, the table and its
// migration. Internal to the SQLite backend.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/sqlite/StoreLock.h"
#include "engine/core/Result.h"

namespace engine::sqlite_settings {

/// The table's name, also used by the tests that craft files.
inline constexpr const char* kTable = "settings";

/// A usable connection to the settings file.
struct OpenedFile {
  sqlite3* db = nullptr;  ///< never null
  /// The values can be read but nothing can be written this session (a read-only file
  /// or folder, or another instance holds the store); `savingOff` says why.
  bool readOnly = false;
  std::string savingOff;
  /// The table has its checksum column (false only for an old file opened read-only).
  bool hasChecksums = true;
  std::unique_ptr<StoreLock> lock;  ///< held while the store writes the file
};

/// Opens the settings file, logging one line for anything the player should know
/// (damage found and kept beside, an empty file, saving off). A writable store is WAL,
/// synchronous=NORMAL, with the table present and migrated. Fails with the line
/// "settings: ...; saving is off ..." when no usable connection can be had at all.
Result<OpenedFile> openSettingsFile(const std::filesystem::path& file);

/// Why the open connection's file cannot be used as a settings store, or nothing when
/// it can (an empty database is fine). Sets `notDamage` when the check itself could
/// not run for a reason that is not the file's fault (locked, I/O error), and `code`
/// to SQLite's result code then.
std::optional<std::string> damageReason(sqlite3* db, bool& notDamage, int& code);

/// Renames `file` and its -wal and -shm to `<file>.damaged-YYYYmmdd-HHMMSS[-n]`.
/// Returns the new name of the main file, or fails with the reason.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file);

/// Copies `file` and its -wal and -shm to `<file>.damaged-YYYYmmdd-HHMMSS[-n]`, leaving
/// the originals in place. Returns the name of the copy of the main file.
Result<std::filesystem::path> keepCopy(const std::filesystem::path& file);

/// `text` on one line: line breaks become "; ", other control bytes '?'.
std::string oneLine(std::string_view text);

}  // namespace engine::sqlite_settings
