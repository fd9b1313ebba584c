#include "engine/backends/analytics/FileAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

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
  std::snprintf(buf, sizeof buf, "%016llx", d(rd));
  return buf;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A line cut short by a crash must not swallow the next event: end it first.
void endTornLine(int fd) {
  off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return;
  char last = '\n';
  if (::pread(fd, &last, 1, size - 1) == 1 && last != '\n') writeAll(fd, "\n");
}

}  // namespace

FileAnalytics::FileAnalytics(FileAnalyticsOptions options)
    : options_(std::move(options)), runId_(makeRunId()) {
  std::error_code ec;
  if (options_.file.has_parent_path())
    std::filesystem::create_directories(options_.file.parent_path(), ec);
  fd_ = ::open(options_.file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    log("analytics: " + options_.file.string() + ": cannot be opened (" + std::strerror(errno) +
        "): events are not kept");
    return;
  }
  endTornLine(fd_);
  if (options_.collectorAddress.empty()) return;
  if (!options_.web) {
    log("analytics: no web service: events for " + options_.collectorAddress + " stay in the file");
    return;
  }
  uploader_ = std::make_unique<CollectorUploader>(CollectorUploader::Options{
      options_.file, options_.collectorAddress, options_.web, options_.retrySeconds,
      options_.maxRetrySeconds, options_.requestTimeoutSeconds, options_.maxBatchEvents});
}

FileAnalytics::~FileAnalytics() {
  uploader_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void FileAnalytics::send(std::string_view name, const AnalyticsParams& params) {
  nlohmann::ordered_json params_json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) params_json[key] = value;
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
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
    if (!writeAll(fd_, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                           "\n")) {
      log("analytics: event " + std::string(name) + " not written to " + options_.file.string() +
          ": " + std::strerror(errno));
      return;
    }
  }
  if (uploader_) uploader_->wake();
}

}  // namespace engine
