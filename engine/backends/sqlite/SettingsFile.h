#pragma once
// Opening the settings file: parent directories, the damage check, moving a damaged
// file aside, the connection's pragmas and the table. Internal to the SQLite backend.

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace engine::sqlite_settings {

/// The table's name, also used by the tests that craft files.
inline constexpr const char* kTable = "settings";

/// Opens a ready connection (WAL, synchronous=NORMAL, table present, never null), moving
/// a damaged file aside first (with one log line). Fails with the line "settings: ...;
/// settings kept in memory only" when no usable connection can be had.
Result<sqlite3*> openSettingsFile(const std::filesystem::path& file);

/// Why the open connection's file cannot be used as a settings store, or nothing when
/// it can (an empty database is fine). Sets `notDamage` when the check itself could
/// not run for a reason that is not the file's fault (locked, I/O error).
std::optional<std::string> damageReason(sqlite3* db, bool& notDamage);

/// Renames `file` and its -wal and -shm to `<file>.damaged-YYYYmmdd-HHMMSS[-n]`.
/// Returns the new name of the main file, or fails with the reason.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file);

}  // namespace engine::sqlite_settings
