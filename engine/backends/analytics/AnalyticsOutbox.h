#pragma once
// The analytics outbox: the JSON-lines file events are appended to, and FILE.sent, the
// byte offset up to which a collector has accepted them. Both are shared by the writer
// (any thread) and the uploader thread, under one lock.
//
// The file stays small: once accepted, events are cut from its front (the unsent rest is
// written aside and renamed over the file), and past its cap the oldest unsent events
// are dropped the same way, with one line. The mark also holds a fingerprint of the
// file's first line, so that a crash between replacing the file and rewriting the mark
// is seen at the next start (the fingerprint no longer matches: every line left is
// unsent). A kill at any moment thus loses no unsent event, and sends an accepted one
// again only when its acceptance was not yet recorded.
//
// Two running games on one data folder: the first keeps FILE.owner locked and alone
// uploads, cuts and caps; the second only appends. Appends and cuts take FILE.lock
// (shared, exclusive), and an append first follows a cut to the new file, so that no
// event lands in a file already replaced.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace engine {

class AnalyticsOutbox {
 public:
  /// Lines read for one post. `end` is a position that stays valid across the cuts made
  /// while the post is under way.
  struct Batch {
    std::string body;       ///< the valid lines, each ending in '\n'
    std::size_t lines = 0;  ///< how many
    std::uint64_t end = 0;  ///< after the last line taken (valid or skipped)
  };

  /// The default cap on the file, bytes.
  static constexpr std::uint64_t kDefaultMaxBytes = 4u << 20;
  /// Accepted bytes left at the front of the file before they are cut.
  static constexpr std::uint64_t kCutAfterBytes = 64u << 10;

  /// Opens (or creates) `file` and reads its sent mark. A file that cannot be opened logs
  /// one line; the outbox is then not writable.
  AnalyticsOutbox(std::filesystem::path file, std::uint64_t maxBytes);
  ~AnalyticsOutbox();
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  /// True when the file is open for writing.
  bool writable() const;
  /// True when this outbox uploads and cuts (no other running game holds the file).
  bool owner() const { return owner_; }
  /// The file.
  const std::filesystem::path& file() const { return file_; }
  /// Appends one line (ending in '\n'); past the cap drops the oldest events first.
  /// Returns false (errno set) when the write failed. Any thread.
  bool append(const std::string& line);
  /// Reads up to `maxEvents` unsent lines; damaged ones are skipped with one line each.
  /// Any thread.
  Batch next(std::size_t maxEvents);
  /// Records that the collector accepted `batch`, and cuts what was accepted from the
  /// file when that is worth it. Any thread.
  void accepted(const Batch& batch);

 private:
  std::uint64_t fileSize() const;
  std::string firstLine() const;
  std::uint64_t readMark();
  void writeMark();
  bool cut(std::uint64_t bytes);
  void followCut();
  void openLocks();
  void dropOldest(std::uint64_t incoming);

  std::filesystem::path file_;
  std::filesystem::path markFile_;
  std::uint64_t maxBytes_;
  mutable std::mutex mutex_;
  int fd_ = -1;
  int lockFd_ = -1;   // FILE.lock: shared while appending, exclusive while cutting
  int ownerFd_ = -1;  // FILE.owner: held for the outbox's life by the owner
  bool owner_ = true;
  std::uint64_t base_ = 0;      // bytes cut from the front since the file was opened
  std::uint64_t sent_ = 0;      // file offset of the first unsent byte
  std::uint64_t reported_ = 0;  // damaged lines before this position (base_ + offset) were logged
  bool warnedCut_ = false;
};

}  // namespace engine
