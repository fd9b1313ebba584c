#pragma once
// The log file of a run (--log FILE): every log line is appended to it while it lives.
// A write that fails (a full disk, /dev/full) loses lines; the run then ends with a
// line on stderr and a failing exit code instead of a success.

#include <fstream>
#include <string>

class LogFile {
 public:
  /// Opens `path` for appending; an empty path writes no file.
  explicit LogFile(std::string path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// False when the file could not be opened.
  bool open() const { return path_.empty() || out_.is_open(); }
  /// Stops writing and returns the run's exit code: `code`, or 1 for a sound run whose
  /// log lost lines (with a line on stderr naming the file).
  int finish(int code);

 private:
  std::string path_;
  std::ofstream out_;
  int sink_ = 0;
};
