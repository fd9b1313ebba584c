#pragma once
// One writer per settings file across processes: an advisory lock on `<file>.lock`,
// held while the store lives and dropped by the kernel when the process ends (a kill
// included). Internal to the SQLite backend.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine::sqlite_settings {

class StoreLock {
 public:
  /// Takes the lock, waiting up to `wait` for another process to let it go (`why` then
  /// says how long it waited). Null with `why` set when another process still holds
  /// it, or when the lock file cannot be made (a read-only folder: then nobody can
  /// write the store either).
  static std::unique_ptr<StoreLock> take(const std::filesystem::path& file,
                                         std::chrono::milliseconds wait, std::string& why,
                                         bool& heldElsewhere);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine::sqlite_settings
