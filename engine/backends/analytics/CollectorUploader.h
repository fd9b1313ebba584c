#pragma once
// Posts the lines of an analytics file to a collector in batches, on its own thread,
// and remembers how far the collector has accepted them in FILE.sent (a byte offset,
// replaced atomically), so that every event is posted until accepted and, once
// accepted, never again. A failing or absent collector only delays the upload, with
// growing pauses; the main thread does no more than start each post.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WebService;

class CollectorUploader {
 public:
  struct Options {
    std::filesystem::path file;
    std::string address;
    WebService* web = nullptr;
    double retrySeconds = 2;
    double maxRetrySeconds = 60;
    double requestTimeoutSeconds = 10;
    std::size_t maxBatchEvents = 100;
  };

  /// Starts the thread. `web` must outlive the uploader.
  explicit CollectorUploader(Options options);
  /// Lets a post in flight finish (draining the main queue, up to the request time-out
  /// plus 1 s), then stops and joins. Main thread. A post still unanswered then is sent
  /// again by the next run; the collector can tell by the event ids.
  ~CollectorUploader();
  CollectorUploader(const CollectorUploader&) = delete;
  CollectorUploader& operator=(const CollectorUploader&) = delete;

  /// Tells the thread that the file grew. Any thread.
  void wake();

  struct Shared;

 private:
  void run();
  bool uploadOnce();
  std::uint64_t readOffset() const;
  void writeOffset(std::uint64_t offset) const;

  Options options_;
  std::filesystem::path offsetFile_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace engine
