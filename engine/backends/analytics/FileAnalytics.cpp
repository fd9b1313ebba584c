/*
 * Turns an analytics event into one JSON line with an id made of the run's random part and a
 * counter, appends it to the outbox and wakes the uploader if there is one. The counter and the
 * append share one lock, so lines stand in the file in id order. The uploader reads them back from
 * the outbox on its own thread, so send does no network work itself.
 */
#include "engine/backends/analytics/FileAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/backends/analytics/CollectorUploader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string makeRunId() {
  std::random_device rd;
  std::uniform_int_distribution<unsigned long long> d;
  char buf[17];
  // Sixteen hex digits, zero-padded, and the terminator fill the 17 bytes exactly.
  std::snprintf(buf, sizeof buf, "%016llx", d(rd));
  return buf;
}

}  // namespace

FileAnalytics::FileAnalytics(FileAnalyticsOptions options)
    : options_(std::move(options)),
      outbox_(options_.file, options_.maxFileBytes),
      runId_(makeRunId()) {
  // A game that does not own the file only appends; the owner's uploader posts those lines too.
  if (!outbox_.writable() || !outbox_.owner()) return;
  if (options_.collectorAddress.empty()) return;
  if (!options_.web) {
    log("analytics: no web service: events for " + options_.collectorAddress + " stay in the file");
    return;
  }
  uploader_ = std::make_unique<CollectorUploader>(CollectorUploader::Options{
      &outbox_, options_.collectorAddress, options_.web, options_.retrySeconds,
      options_.maxRetrySeconds, options_.requestTimeoutSeconds, options_.maxBatchEvents,
      options_.exitWaitSeconds});
}

// The uploader's thread works on outbox_ through a plain pointer, so it is joined before the
// outbox goes.
FileAnalytics::~FileAnalytics() { uploader_.reset(); }

void FileAnalytics::send(std::string_view name, const AnalyticsParams& params) {
  nlohmann::ordered_json params_json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) params_json[key] = value;
  // Taken before the lock, so the times of two threads may run slightly against their ids.
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  {
    std::lock_guard lock(mutex_);
    if (!outbox_.writable()) {
      log("analytics: event " + std::string(name) + " dropped: " + options_.file.string() +
          " is not open");
      return;
    }
    nlohmann::ordered_json line;
    line["id"] = runId_ + "-" + std::to_string(++sequence_);
    line["time"] = now;
    line["event"] = std::string(name);
    line["params"] = std::move(params_json);
    // Invalid UTF-8 in a parameter is replaced rather than failing the whole event.
    if (!outbox_.append(
            line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n")) {
      log("analytics: event " + std::string(name) + " not written to " + options_.file.string() +
          ": " + std::strerror(errno));
      return;
    }
  }
  if (uploader_) uploader_->wake();
}

}  // namespace engine
