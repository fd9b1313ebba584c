#include "engine/backends/analytics/CollectorUploader.h"

#include <algorithm>
#include <chrono>

#include "engine/backends/analytics/AnalyticsOutbox.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/services/WebService.h"

namespace engine {

struct CollectorUploader::Shared {
  std::mutex mutex;
  std::condition_variable cv;
  bool stopping = false;
  bool closing = false;   // no new post; the one in flight may still finish
  bool inFlight = false;  // a post was started and its outcome not yet recorded
  bool dirty = true;      // the file may hold lines not yet posted (true at start)
  std::uint64_t postId = 0;
  bool done = false;
  bool ok = false;
  std::string error;
};

CollectorUploader::CollectorUploader(Options options)
    : options_(std::move(options)), shared_(std::make_shared<Shared>()) {
  options_.maxBatchEvents = std::max<std::size_t>(options_.maxBatchEvents, 1);
  options_.exitWaitSeconds = std::clamp(options_.exitWaitSeconds, 0.0, 1.0);
  thread_ = std::thread([this] { run(); });
}

CollectorUploader::~CollectorUploader() {
  // A post in flight may already have been accepted: let its outcome arrive (through
  // the main queue, which this main-thread destructor drains) and be recorded, so that
  // the next run does not send the same events again.
  {
    std::lock_guard lock(shared_->mutex);
    shared_->closing = true;
  }
  shared_->cv.notify_all();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(options_.exitWaitSeconds));
  for (;;) {
    {
      std::lock_guard lock(shared_->mutex);
      if (!shared_->inFlight) break;
    }
    if (std::chrono::steady_clock::now() > deadline) break;
    MainQueue::instance().drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->cv.notify_all();
  thread_.join();
}

void CollectorUploader::wake() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->dirty = true;
  }
  shared_->cv.notify_all();
}

// Starts the post on the main thread, where the web service hands its result, and waits
// for the outcome. False with `error` when the collector did not take the batch; false
// with an empty error when the uploader is stopping.
bool CollectorUploader::post(std::string body, std::string& error) {
  std::uint64_t id;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->closing || shared_->stopping) return false;
    id = ++shared_->postId;
    shared_->done = false;
    shared_->inFlight = true;
  }
  MainQueue::instance().post([shared = shared_, web = options_.web, id, url = options_.address,
                              timeout = options_.requestTimeoutSeconds,
                              body = std::move(body)]() mutable {
    {
      std::lock_guard lock(shared->mutex);
      if (shared->stopping) return;
    }
    auto post = web->post({.url = url,
                           .connectTimeoutSeconds = timeout,
                           .totalTimeoutSeconds = timeout,
                           .maxBodyBytes = 64 * 1024,
                           .logFailure = false},
                          std::move(body), "application/x-ndjson");
    post->onDone([shared, id](WebDownload& d) {
      {
        std::lock_guard lock(shared->mutex);
        if (id != shared->postId) return;
        shared->done = true;
        shared->ok = d.ok();
        shared->error = d.error();
      }
      shared->cv.notify_all();
    });
  });
  std::unique_lock lock(shared_->mutex);
  shared_->cv.wait(lock, [&] { return shared_->stopping || shared_->done; });
  if (shared_->stopping) return false;
  error = shared_->ok ? "" : shared_->error;
  return shared_->ok;
}

void CollectorUploader::run() {
  AnalyticsOutbox& outbox = *options_.outbox;
  double pause = 0;
  bool failing = false;
  for (;;) {
    {
      std::unique_lock lock(shared_->mutex);
      shared_->cv.wait(lock,
                       [&] { return shared_->stopping || shared_->closing || shared_->dirty; });
      if (shared_->stopping || shared_->closing) return;
      shared_->dirty = false;
    }
    for (;;) {
      AnalyticsOutbox::Batch batch = outbox.next(options_.maxBatchEvents);
      if (batch.lines == 0) {
        outbox.accepted(batch);  // moves the mark past damaged lines
        break;
      }
      std::string error;
      const bool ok = post(std::move(batch.body), error);
      if (ok) outbox.accepted(batch);
      {
        std::lock_guard lock(shared_->mutex);
        if (shared_->stopping) return;
        shared_->inFlight = false;
        if (shared_->closing) return;
      }
      if (ok) {
        if (failing) log("analytics: collector " + options_.address + " accepts events again");
        failing = false;
        pause = 0;
        continue;
      }
      if (!failing)
        log("analytics: collector " + options_.address + " did not take the events (" + error +
            "): they stay in " + outbox.file().string() + " and are sent later");
      failing = true;
      pause = pause == 0 ? options_.retrySeconds : std::min(pause * 2, options_.maxRetrySeconds);
      std::unique_lock lock(shared_->mutex);
      if (shared_->cv.wait_for(lock, std::chrono::duration<double>(pause),
                               [&] { return shared_->stopping || shared_->closing; }))
        return;
    }
  }
}

}  // namespace engine
