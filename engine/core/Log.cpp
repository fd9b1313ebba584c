/*
 * Writes each line to stdout, if that is on, and then to the sinks in the order they were added,
 * all under one registry mutex. LogCapture is built on the same sink list: its constructor adds a
 * sink that appends to a heap-held State, and its destructor takes it out. State has its own
 * mutex, so reading captured lines does not hold up the registry.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<int, LogSink>> sinks;
  int nextId = 1;
  bool toStdout = true;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void log(std::string_view line) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (r.toStdout) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  // The mutex is not recursive and is held here, so a sink must not add or remove sinks either.
  for (auto& [id, sink] : r.sinks) sink(line);
}

int addLogSink(LogSink sink) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  int id = r.nextId++;
  r.sinks.emplace_back(id, std::move(sink));
  return id;
}

void removeLogSink(int id) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.sinks, [id](const auto& s) { return s.first == id; });
}

void setLogToStdout(bool on) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.toStdout = on;
}

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(new State) {
  id_ = addLogSink([s = state_](std::string_view line) {
    std::lock_guard lock(s->mutex);
    s->lines.emplace_back(line);
  });
}

LogCapture::~LogCapture() {
  // Remove the sink first: this waits for a log() in progress, after which nothing uses the State
  // freed next.
  removeLogSink(id_);
  delete state_;
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(
      std::count_if(state_->lines.begin(), state_->lines.end(),
                    [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void LogCapture::clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine
