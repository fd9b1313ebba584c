#pragma once
// Reads a write-ahead log the way recovery would, before SQLite sees it. SQLite stops
// replaying at the first frame whose checksum fails and then deletes the log at close,
// so a changed byte silently takes back every commit from that frame on. This finds
// such a log so that a copy can be kept. Internal to the SQLite backend.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::sqlite_settings {

/// Why the log at `wal` is damaged, or nothing when it is sound, empty or missing. A
/// log is damaged when its header fails its checksum while frames follow, or when a
/// frame of the current log (its salts match the header's) fails the running checksum
/// or carries only one of the two salts. Frames of an older log left past the end
/// (other salts) are not damage.
std::optional<std::string> walDamage(const std::filesystem::path& wal);

}  // namespace engine::sqlite_settings
