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
  /// Stops and joins; a post in flight is abandoned (and sent again next run).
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
