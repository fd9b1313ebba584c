#pragma once
// The analytics service of the desktop build: every event is appended at once as one
// JSON line to a file (analytics.jsonl in the data folder):
//
//   {"id":"5f1c...-3","time":1718000000.25,"event":"Ads_Analysis","params":{"0.1.0":"Net_True"}}
//
// When a collector address is set, a CollectorUploader posts the lines in batches;
// the file is the queue (an AnalyticsOutbox), so nothing is lost offline or across a
// crash. Accepted events are cut from the file, and the file has a cap.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/backends/analytics/AnalyticsOutbox.h"
#include "engine/services/AnalyticsService.h"

namespace engine {

class WebService;
class CollectorUploader;

struct FileAnalyticsOptions {
  std::filesystem::path file;         ///< the JSON-lines file; its folder is created if missing
  std::string collectorAddress;       ///< http(s) address that takes POSTed batches; "" = none
  WebService* web = nullptr;          ///< required with a collector; must outlive the service
  double retrySeconds = 2;            ///< first pause after a failed post, doubling, real seconds
  double maxRetrySeconds = 60;        ///< the longest pause
  double requestTimeoutSeconds = 10;  ///< one post, connection and body
  std::size_t maxBatchEvents = 100;   ///< events per post, >= 1
  std::uint64_t maxFileBytes = AnalyticsOutbox::kDefaultMaxBytes;  ///< past it the oldest events go
  double exitWaitSeconds = 0.2;  ///< how long closing waits for a post in flight
};

class FileAnalytics final : public AnalyticsService {
 public:
  /// Opens (or creates) the file. A file that cannot be opened logs one line; events
  /// are then dropped with one line each, and nothing crashes.
  explicit FileAnalytics(FileAnalyticsOptions options);
  /// Stops the uploader, waiting at most exitWaitSeconds for a post in flight (what is
  /// not accepted yet stays in the file for the next run).
  ~FileAnalytics() override;

  /// Appends the event as one line and wakes the uploader. Any thread.
  void send(std::string_view name, const AnalyticsParams& params) override;
  /// True when the file is open for writing.
  bool writable() const { return outbox_.writable(); }

 private:
  FileAnalyticsOptions options_;
  std::mutex mutex_;  // orders the ids with the lines
  AnalyticsOutbox outbox_;
  std::string runId_;
  unsigned long long sequence_ = 0;
  std::unique_ptr<CollectorUploader> uploader_;
};

}  // namespace engine
