#pragma once
// Posts the lines of an analytics outbox to a collector in batches, on its own thread,
// and tells the outbox what the collector accepted (it keeps the mark), so that every
// event is posted until accepted and, once accepted, never again. A failing or absent
// collector only delays the upload, with growing pauses; the main thread does no more
// than start each post, and closing waits for a post in flight only a moment.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class AnalyticsOutbox;
class WebService;

class CollectorUploader {
 public:
  struct Options {
    AnalyticsOutbox* outbox = nullptr;
    std::string address;
    WebService* web = nullptr;
    double retrySeconds = 2;
    double maxRetrySeconds = 60;
    double requestTimeoutSeconds = 10;
    std::size_t maxBatchEvents = 100;
    double exitWaitSeconds = 0.2;
  };

  /// Starts the thread. `outbox` and `web` must outlive the uploader.
  explicit CollectorUploader(Options options);
  /// Lets a post in flight finish (draining the main queue, up to exitWaitSeconds, at
  /// most 1 s), then stops and joins. Main thread. A post still unanswered then is sent
  /// again by the next run; the collector can tell by the event ids.
  ~CollectorUploader();
  CollectorUploader(const CollectorUploader&) = delete;
  CollectorUploader& operator=(const CollectorUploader&) = delete;

  /// Tells the thread that the file grew. Any thread.
  void wake();

  struct Shared;

 private:
  void run();
  bool post(std::string body, std::string& error);

  Options options_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace engine
