#pragma once
// A test double of the web service for tests of code built on it (promo feeds,
// thumbnails, the internet probe): replies are set per address, nothing touches the
// network. It keeps the real service's contract: results arrive only when the main
// queue is drained, and body checks run (so engine::downloadImage decodes canned bytes).
// Include it from any test as "engine/web/canned_web_service.h".

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/MainQueue.h"
#include "engine/services/WebService.h"

namespace fdtest {

class CannedWebService final : public engine::WebService {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string error;  ///< a transport failure ("timed out"); status is then ignored
  };

  /// Sets what `url` answers. An address with no reply fails with "connection refused".
  void reply(const std::string& url, Reply r) {
    std::lock_guard lock(mutex_);
    replies_[url] = std::move(r);
  }
  /// Every request started so far, in order.
  std::vector<engine::WebRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  std::shared_ptr<engine::WebDownload> start(engine::WebRequest request) override {
    auto download = std::make_shared<engine::WebDownload>(request.url);
    Reply r;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      auto it = replies_.find(request.url);
      r = it != replies_.end() ? it->second : Reply{0, "", "connection refused"};
    }
    engine::MainQueue::instance().post(
        [download, result = toResult(request, std::move(r))]() mutable {
          download->finish(std::move(result));
        });
    return download;
  }

 private:
  static engine::WebDownload::Result toResult(const engine::WebRequest& request, Reply r) {
    engine::WebDownload::Result result;
    if (!r.error.empty()) {
      result.error = r.error;
      return result;
    }
    result.status = r.status;
    result.body.assign(r.body.begin(), r.body.end());
    if (r.status < 200 || r.status > 299) {
      result.error = "HTTP " + std::to_string(r.status);
      return result;
    }
    if (request.check) {
      if (engine::Result<void> accepted = request.check(result.body, result.image); !accepted)
        result.error = accepted.error().message.empty() ? "body refused" : accepted.error().message;
    }
    result.ok = result.error.empty();
    return result;
  }

  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<engine::WebRequest> requests_;
};

}  // namespace fdtest
