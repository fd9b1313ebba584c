#include "engine/backends/analytics/CollectorUploader.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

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

namespace {

constexpr std::size_t kReadLimit = 1u << 20;

struct Batch {
  std::string body;  // the valid lines, each ending in '\n'
  std::size_t lines = 0;
  std::uint64_t next = 0;  // the offset after the lines taken (valid or skipped)
};

// `reported` is how far damaged lines were already logged: a batch read again after a
// failed post does not log them twice.
Batch readBatch(const std::filesystem::path& file, std::uint64_t& offset, std::size_t maxEvents,
                std::uint64_t& reported) {
  Batch b;
  b.next = offset;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return b;
  if (size < offset) {
    log("analytics: " + file.string() +
        " is shorter than its sent mark: sending it from the start");
    offset = b.next = 0;
  }
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::string chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size - offset, kReadLimit)),
                    '\0');
  in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  chunk.resize(static_cast<std::size_t>(in.gcount()));
  std::size_t pos = 0;
  while (b.lines < maxEvents) {
    const std::size_t end = chunk.find('\n', pos);
    if (end == std::string::npos) break;
    std::string_view line(chunk.data() + pos, end - pos);
    if (!line.empty() && nlohmann::json::accept(line)) {
      b.body.append(line).push_back('\n');
      ++b.lines;
    } else if (!line.empty() && offset + pos >= reported) {
      reported = offset + pos + 1;
      log("analytics: " + file.string() + ": the damaged line at byte " +
          std::to_string(offset + pos) + " is skipped");
    }
    pos = end + 1;
  }
  if (pos == 0 && chunk.size() == kReadLimit) {
    log("analytics: " + file.string() + ": a line longer than 1 MiB at byte " +
        std::to_string(offset) + " is skipped");
    pos = chunk.size();
  }
  b.next = offset + pos;
  return b;
}

}  // namespace

CollectorUploader::CollectorUploader(Options options)
    : options_(std::move(options)),
      offsetFile_(options_.file.string() + ".sent"),
      shared_(std::make_shared<Shared>()) {
  options_.maxBatchEvents = std::max<std::size_t>(options_.maxBatchEvents, 1);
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
                            std::chrono::duration<double>(options_.requestTimeoutSeconds + 1));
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

std::uint64_t CollectorUploader::readOffset() const {
  std::ifstream in(offsetFile_);
  if (!in) return 0;
  std::uint64_t offset = 0;
  if (!(in >> offset)) {
    log("analytics: " + offsetFile_.string() + " is damaged: sending the events from the start");
    return 0;
  }
  return offset;
}

void CollectorUploader::writeOffset(std::uint64_t offset) const {
  // Written aside and renamed, so a crash leaves the old mark or the new one, never half.
  const std::filesystem::path tmp = offsetFile_.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << offset << '\n';
    if (!out.flush()) {
      log("analytics: " + offsetFile_.string() +
          " cannot be written: accepted events may be sent again");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, offsetFile_, ec);
  if (ec) log("analytics: " + offsetFile_.string() + " cannot be replaced: " + ec.message());
}

void CollectorUploader::run() {
  std::uint64_t offset = readOffset();
  std::uint64_t reported = 0;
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
      Batch batch = readBatch(options_.file, offset, options_.maxBatchEvents, reported);
      if (batch.lines == 0) {
        if (batch.next != offset) writeOffset(offset = batch.next);
        break;
      }
      // The post starts on the main thread, where the web service hands its result.
      std::uint64_t id;
      {
        std::lock_guard lock(shared_->mutex);
        if (shared_->closing || shared_->stopping) return;
        id = ++shared_->postId;
        shared_->done = false;
        shared_->inFlight = true;
      }
      MainQueue::instance().post([shared = shared_, web = options_.web, id, url = options_.address,
                                  timeout = options_.requestTimeoutSeconds,
                                  body = std::move(batch.body)]() mutable {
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
      bool ok;
      std::string error;
      {
        std::unique_lock lock(shared_->mutex);
        shared_->cv.wait(lock, [&] { return shared_->stopping || shared_->done; });
        if (shared_->stopping) return;
        ok = shared_->ok;
        error = shared_->error;
      }
      if (ok) writeOffset(offset = batch.next);
      {
        std::lock_guard lock(shared_->mutex);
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
            "): they stay in " + options_.file.string() + " and are sent later");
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
