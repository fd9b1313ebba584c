/*
 * Keeps analytics events as lines in a file until they have been accepted elsewhere. append adds a
 * line, next reads a batch from the sent mark on without moving it, and accepted moves the mark,
 * then saves it or cuts the sent part off. Batch ends are logical offsets, base_ plus the position
 * in the file, so they stay valid across cuts. Several processes may append to one file, but a
 * lock held for the outbox's lifetime names one owner, which alone trims it at the cap. A mutex
 * guards the state within a process, and FILE.lock keeps appends and cuts of different processes
 * apart.
 */
#include "engine/backends/analytics/AnalyticsOutbox.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t kReadLimit = 1u << 20;
constexpr std::size_t kFirstLineLimit = 4096;

// write may take only part of the text, so the loop goes on from where it stopped. A write that
// takes nothing counts as failure without setting errno.
bool writeAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads `size` bytes at `offset`, fewer only at the end of the file.
std::string readAt(int fd, std::uint64_t offset, std::size_t size) {
  std::string out(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // An error ends the loop just as the end of the file does, so a caller that needs every byte
    // must compare sizes, as cut does.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return out;
}

// A line cut short by a crash must not swallow the next event: end it first.
void endTornLine(int fd) {
  off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return;
  // Starts as a newline so that a failed read adds nothing to the file.
  char last = '\n';
  if (::pread(fd, &last, 1, size - 1) == 1 && last != '\n') writeAll(fd, "\n");
}

// FNV-1a: event lines are unique (run id and sequence), so their hash tells files apart.
std::string fingerprint(std::string_view line) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
  // Sixteen hex digits, zero-padded, and the terminating null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Holds a flock for a scope; does nothing on a descriptor that is not open.
class FileLock {
 public:
  FileLock(int fd, int how) : fd_(fd) {
    if (fd_ >= 0)
      while (::flock(fd_, how) != 0 && errno == EINTR) {}
  }
  ~FileLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  }
  // A copy would unlock the same descriptor when it died, ending the lock while the original still
  // counted on it.
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

}  // namespace

// The cap is at least 4096 bytes. Only the owner repairs the last line and applies the mark; any
// other process returns before that, since the owner may be working on the file.
AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path file, std::uint64_t maxBytes)
    : file_(std::move(file)),
      markFile_(file_.string() + ".sent"),
      maxBytes_(std::max<std::uint64_t>(maxBytes, 4096)) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // O_APPEND puts each write at the file's current end, even when several processes write to it.
  fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    log("analytics: " + file_.string() + ": cannot be opened (" + std::strerror(errno) +
        "): events are not kept");
    return;
  }
  openLocks();
  std::lock_guard lock(mutex_);
  if (!owner_) {
    log("analytics: " + file_.string() +
        " is kept by another running game: this one adds its events and "
        "leaves the upload to it");
    return;
  }
  endTornLine(fd_);
  sent_ = readMark();
  // What an earlier run had sent goes now.
  if (sent_ > 0) cut(sent_);
}

// Closing the owner file releases its lock, so an outbox opened later can become the owner.
AnalyticsOutbox::~AnalyticsOutbox() {
  for (int fd : {fd_, lockFd_, ownerFd_})
    if (fd >= 0) ::close(fd);
}

// The locks live in files of their own because cut replaces the event file by a rename, and a lock
// on that file would stay with the replaced one.
void AnalyticsOutbox::openLocks() {
  lockFd_ = ::open((file_.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // The lock lasts as long as this open file does, and O_CLOEXEC stops a program started by the
  // game from holding ownership on after it.
  ownerFd_ = ::open((file_.string() + ".owner").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Without lock files (a folder that takes no new file) this outbox acts alone.
  owner_ = ownerFd_ < 0 || ::flock(ownerFd_, LOCK_EX | LOCK_NB) == 0;
}

// The owner may have cut the file since the last append: write to the file now at the
// path, not to the one it replaced. Under FILE.lock, shared.
void AnalyticsOutbox::followCut() {
  struct stat held {
  }, named{};
  if (::fstat(fd_, &held) != 0 || ::stat(file_.c_str(), &named) != 0) return;
  // Inode numbers are unique only within one device, so both must match.
  if (held.st_ino == named.st_ino && held.st_dev == named.st_dev) return;
  const int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0) return;
  ::close(fd_);
  fd_ = fd;
}

bool AnalyticsOutbox::writable() const {
  std::lock_guard lock(mutex_);
  return fd_ >= 0;
}

std::uint64_t AnalyticsOutbox::fileSize() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

// Leaves out the newline and stops at 4096 bytes. A longer line is shortened the same way when the
// mark is written and when it is checked, so the fingerprints still agree.
std::string AnalyticsOutbox::firstLine() const {
  std::string head = readAt(fd_, 0, kFirstLineLimit);
  const auto end = head.find('\n');
  if (end != std::string::npos) head.resize(end);
  return head;
}

// Returns 0 whenever the mark cannot be relied on: the worst outcome is then that events are sent
// twice, not that unsent ones are skipped.
std::uint64_t AnalyticsOutbox::readMark() {
  std::ifstream in(markFile_);
  if (!in) return 0;
  std::uint64_t offset = 0;
  if (!(in >> offset)) {
    log("analytics: " + markFile_.string() + " is damaged: sending the events from the start");
    return 0;
  }
  std::string print;
  in >> print;  // absent in a mark written before the file was ever cut
  if (fileSize() < offset) {
    log("analytics: " + file_.string() +
        " is shorter than its sent mark: sending it from the start");
    return 0;
  }
  // Catches a crash between the rename in cut and the new mark: the old offset may still fit
  // inside the shortened file, but its first line is a different one.
  if (offset > 0 && !print.empty() && print != fingerprint(firstLine())) {
    log("analytics: " + file_.string() +
        " was cut after its sent mark was written: every event in it is unsent");
    return 0;
  }
  return offset;
}

// Fingerprints the file fd_ has open now, so after a cut it must run once fd_ is the new file.
void AnalyticsOutbox::writeMark() {
  // Written aside and renamed, so a crash leaves the old mark or the new one, never half.
  const std::filesystem::path tmp = markFile_.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << sent_ << ' ' << fingerprint(firstLine()) << '\n';
    // Flushing here brings out write errors before the rename can replace a good mark.
    if (!out.flush()) {
      log("analytics: " + markFile_.string() +
          " cannot be written: accepted events may be sent again");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, markFile_, ec);
  if (ec) log("analytics: " + markFile_.string() + " cannot be replaced: " + ec.message());
}

// Copies what follows the first bytes to a new file and renames it over the old one. The caller
// holds mutex_; the exclusive lock stops other processes from appending between the copy and the
// rename, which would lose their lines.
bool AnalyticsOutbox::cut(std::uint64_t bytes) {
  FileLock exclusive(lockFd_, LOCK_EX);
  const std::uint64_t size = fileSize();
  bytes = std::min(bytes, size);
  const std::string rest = readAt(fd_, bytes, static_cast<std::size_t>(size - bytes));
  const std::string tmp = file_.string() + ".tmp";
  int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int err = out < 0 ? errno : 0;
  // A short read would drop events from the copy, so it counts as a failure.
  if (!err && rest.size() != size - bytes) err = EIO;
  // Synced before the rename, so that a crash does not leave the path naming a file whose data
  // never reached the disk.
  if (!err && (!writeAll(out, rest) || ::fsync(out) != 0)) err = errno ? errno : EIO;
  if (out >= 0) ::close(out);
  if (!err && ::rename(tmp.c_str(), file_.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    if (!warnedCut_)
      log("analytics: " + file_.string() + " cannot be cut (" + std::strerror(err) +
          "): the sent events stay in it");
    warnedCut_ = true;
    return false;
  }
  // The old descriptor still refers to the replaced file, so appends need a new one.
  const int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  ::close(fd_);
  fd_ = fd;
  if (fd_ < 0)
    log("analytics: " + file_.string() +
        ": cannot be opened again after a cut: events are not kept");
  // Cutting 300 sent bytes turns base 0 and sent 300 into base 300 and sent 0: the sum stays.
  // Cutting 500 instead gives base 500, so accepted ignores an outstanding batch that ends at 400.
  base_ += bytes;
  sent_ -= std::min(sent_, bytes);
  writeMark();
  return true;
}

// Trims to three quarters of the cap, so that not every append at the limit rewrites the file.
// With a cap of 4096, a size of 4000 and 200 bytes incoming, 1128 bytes must go.
void AnalyticsOutbox::dropOldest(std::uint64_t incoming) {
  const std::uint64_t size = fileSize();
  const std::uint64_t keep = maxBytes_ / 4 * 3;
  // Cut at the first line start at or past what must go; the sent part always goes.
  const std::uint64_t must = std::max(sent_, size + incoming > keep ? size + incoming - keep : 0);
  const std::string all = readAt(fd_, 0, static_cast<std::size_t>(size));
  std::uint64_t at = must;
  // The cut point is inside a line, so it moves to the start of the next; if there is none,
  // everything goes.
  if (at > 0 && at < all.size() && all[at - 1] != '\n') {
    const auto nl = all.find('\n', at);
    at = nl == std::string::npos ? all.size() : nl + 1;
  }
  at = std::min<std::uint64_t>(at, all.size());
  // Counts line ends from the sent mark on, since events already sent are no loss.
  const auto dropped = std::count(all.begin() + static_cast<std::ptrdiff_t>(std::min(sent_, at)),
                                  all.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  if (cut(at)) {
    log("analytics: " + file_.string() + " passed its cap of " + std::to_string(maxBytes_) +
        " bytes: the oldest " + std::to_string(dropped) + " unsent events are dropped");
  }
}

// Writes the line as given, so it must bring its own newline. The early refusals set errno for the
// caller.
bool AnalyticsOutbox::append(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  // A quarter of the cap is just the room dropOldest frees, so an accepted line fits after a trim.
  if (line.size() > maxBytes_ / 4) {
    errno = EFBIG;
    return false;
  }
  if (owner_ && fileSize() + line.size() > maxBytes_) dropOldest(line.size());
  // Taken only after dropOldest: cut locks and unlocks the same descriptor, which would end a
  // shared lock already held. Sharing lets several processes append at once while shutting out a
  // cut.
  FileLock shared(lockFd_, LOCK_SH);
  if (!owner_) followCut();
  return fd_ >= 0 && writeAll(fd_, line);
}

AnalyticsOutbox::Batch AnalyticsOutbox::next(std::size_t maxEvents) {
  std::lock_guard lock(mutex_);
  Batch b;
  // A batch that reads nothing ends at the current mark, so accepting it changes nothing.
  b.end = base_ + sent_;
  if (fd_ < 0) return b;
  const std::uint64_t size = fileSize();
  if (size < sent_) {
    log("analytics: " + file_.string() +
        " is shorter than its sent mark: sending it from the start");
    sent_ = 0;
  }
  const std::uint64_t from = base_ + sent_;
  const std::string chunk = readAt(
      fd_, sent_, static_cast<std::size_t>(std::min<std::uint64_t>(size - sent_, kReadLimit)));
  std::size_t pos = 0;
  while (b.lines < maxEvents) {
    const std::size_t end = chunk.find('\n', pos);
    // A last line without its newline may still be being written, so it waits for a later call.
    if (end == std::string::npos) break;
    std::string_view line(chunk.data() + pos, end - pos);
    if (!line.empty() && nlohmann::json::accept(line)) {
      b.body.append(line).push_back('\n');
      ++b.lines;
    } else if (!line.empty() && from + pos >= reported_) {
      // A batch read again after a failed post does not log its damaged lines twice.
      reported_ = from + pos + 1;
      log("analytics: " + file_.string() + ": the damaged line at byte " +
          std::to_string(sent_ + pos) + " is skipped");
    }
    pos = end + 1;
  }
  if (pos == 0 && chunk.size() == kReadLimit) {
    log("analytics: " + file_.string() + ": a line longer than 1 MiB at byte " +
        std::to_string(sent_) + " is skipped");
    pos = chunk.size();
  }
  // Skipped lines move the end too, so a batch can have no lines and still a later end. It must be
  // passed to accepted all the same, or the next call reads the same bytes again.
  b.end = from + pos;
  return b;
}

void AnalyticsOutbox::accepted(const Batch& batch) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0 || batch.end <= base_ + sent_) return;  // nothing new, or cut already
  sent_ = batch.end - base_;
  // A cut copies all that remains, so it waits until everything is sent or the sent part is large.
  // It saves the mark itself; if it fails, the mark alone records the progress.
  if ((sent_ >= fileSize() || sent_ >= kCutAfterBytes) && cut(sent_)) return;
  writeMark();
}

}  // namespace engine
