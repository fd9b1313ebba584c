#pragma once
// The runtime's log: single plain lines, no levels, no formats beyond the text.
//
// Every line goes to each installed sink in the order written. The default sink
// writes the line to stdout followed by '\n'. Tests install a capture sink.
// Thread-safe: lines written from worker threads are whole lines, never interleaved.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one line to the log (a trailing '\n' is not needed and not expected).
void log(std::string_view line);

/// A receiver of log lines. Called with the log's lock held: do not log from it.
using LogSink = std::function<void(std::string_view line)>;

/// Installs a sink; returns its id for removeLogSink.
int addLogSink(LogSink sink);
/// Removes a sink added with addLogSink. Unknown ids are ignored.
void removeLogSink(int id);
/// Turns the default stdout sink on or off (on at start).
void setLogToStdout(bool on);

/// Collects every log line while it lives. For tests and the headless runner.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// A copy of the lines captured so far.
  std::vector<std::string> lines() const;
  /// True when some captured line contains `text`.
  bool contains(std::string_view text) const;
  /// How many captured lines contain `text`.
  int count(std::string_view text) const;
  void clear();

 private:
  int id_;
  struct State;
  State* state_;
};

}  // namespace engine
