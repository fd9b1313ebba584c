/*
 * Takes a non-blocking exclusive flock on a sibling lock file, retrying every 20 ms until the
 * deadline, and hands the descriptor to an object whose destructor closes it. The lock file stays
 * on disk afterwards; only the flock on it counts.
 */
#include "engine/backends/sqlite/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine::sqlite_settings {

std::unique_ptr<StoreLock> StoreLock::take(const std::filesystem::path& file,
                                           std::chrono::milliseconds wait, std::string& why,
                                           bool& heldElsewhere) {
  heldElsewhere = false;
  const std::string name = file.string() + ".lock";
  // Close-on-exec matters because a flock belongs to the open file description: a program started
  // from here would otherwise inherit it and keep the lock.
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot make " + name + ": " + std::strerror(errno);
    return nullptr;
  }
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      why = "cannot lock " + name + ": " + std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      why = file.string() + " is in use by another instance of the game";
      heldElsewhere = true;
      ::close(fd);
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // giveUp - wait is the start time. A first-try success normally leaves `why` untouched, so a
  // non-empty `why` beside a non-null result is a notice.
  auto waited = std::chrono::steady_clock::now() - (giveUp - wait);
  if (waited >= std::chrono::milliseconds(20)) {
    why = "waited " +
          std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
          " ms for another instance of the game to close " + file.string();
  }
  return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() { ::close(fd_); }  // closing drops the lock

}  // namespace engine::sqlite_settings
