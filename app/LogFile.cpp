/*
 * Copies log lines into an appended file through a log sink, registered only if the file opened;
 * sink_ is 0 when there is none.
 */
#include "app/LogFile.h"

#include <iostream>

#include "engine/core/Log.h"

LogFile::LogFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  out_.open(path_, std::ios::app);
  if (out_)
    sink_ =
        engine::addLogSink([this](std::string_view line) { out_ << line << '\n'
                                                                << std::flush; });
}

LogFile::~LogFile() {
  // The sink writes through this object, so it must be gone before out_ is destroyed.
  if (sink_) engine::removeLogSink(sink_);
}

int LogFile::finish(int code) {
  if (sink_) engine::removeLogSink(sink_);
  sink_ = 0;
  // A stream that failed once stays failed: one check sees every lost line.
  if (path_.empty() || out_.flush()) return code;
  std::cerr << "familyday: writing the log file " << path_ << " failed; the log is incomplete\n";
  return code == 0 ? 1 : code;
}
