/*
 * Runs web requests on one worker thread that drives a curl multi handle, and passes the outcomes
 * to the main thread. start queues a request under mutex_ and wakes the worker; run takes the
 * queue, turns its entries into transfers held in running_, lets curl advance them and collects
 * those that ended. deliver posts an outcome to the main queue, where alive_ decides whether it
 * still reaches its download. The destructor stops and joins the worker before it frees the multi
 * handle.
 */
#include "engine/backends/curl/CurlWebService.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backends/curl/CurlTransfer.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"

namespace engine {
namespace {

// curl_global_init is not safe to race with itself.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool isWebAddress(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

const char* methodName(WebMethod m) { return m == WebMethod::Post ? "POST" : "GET"; }

}  // namespace

class CurlWebService final : public WebService {
 public:
  CurlWebService();
  ~CurlWebService() override;

  std::shared_ptr<WebDownload> start(WebRequest request) override;

 private:
  struct Pending {
    WebRequest request;
    std::shared_ptr<WebDownload> download;
  };

  void run();
  void begin(Pending p);
  void collectFinished();
  void deliver(const WebRequest& request, std::shared_ptr<WebDownload> download,
               WebDownload::Result result);

  // Read and written on the main thread only: false once the service is gone, so
  // results still waiting in the main queue are dropped, never delivered.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // While the worker runs, other threads may only call curl_multi_wakeup on it, the one multi
  // function curl allows from another thread.
  CURLM* multi_ = nullptr;

  std::mutex mutex_;  // guards incoming_ and stop_
  std::vector<Pending> incoming_;
  bool stop_ = false;

  std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> running_;  // worker only
  std::thread worker_;
};

CurlWebService::CurlWebService() {
  initCurlOnce();
  multi_ = curl_multi_init();
  // Transfers that would need a seventh connection to a host wait inside curl, already listed in
  // running_.
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  // Started last, since run uses multi_ straight away.
  worker_ = std::thread([this] { run(); });
}

CurlWebService::~CurlWebService() {
  *alive_ = false;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // Cuts short a poll that could last a second. A wakeup sent just before the poll starts still
  // counts, so the stop is not slept through.
  curl_multi_wakeup(multi_);
  // Must precede the cleanup: on its way out the worker still detaches its handles from multi_.
  // Transfers cut off here deliver no result.
  worker_.join();
  curl_multi_cleanup(multi_);
}

std::shared_ptr<WebDownload> CurlWebService::start(WebRequest request) {
  auto download = std::make_shared<WebDownload>(request.url);
  if (!isWebAddress(request.url)) {
    // Reported through the main queue like a network failure, so callers handle one kind of
    // outcome.
    WebDownload::Result r;
    r.error = "unsupported scheme";
    deliver(request, download, std::move(r));
    return download;
  }
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back({std::move(request), download});
  }
  curl_multi_wakeup(multi_);
  return download;
}

void CurlWebService::run() {
  for (;;) {
    std::vector<Pending> batch;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      // Takes the whole queue at once, so start is not blocked while the transfers are set up.
      batch.swap(incoming_);
    }
    for (auto& p : batch) begin(std::move(p));
    int stillRunning = 0;
    // The running count goes unused; collectFinished learns of ended transfers from curl's
    // messages.
    curl_multi_perform(multi_, &stillRunning);
    collectFinished();
    // Wakes early for new work (curl_multi_wakeup) and for socket activity.
    curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
  // Handles must leave the multi handle before clear() destroys the transfers that own them.
  for (auto& [easy, transfer] : running_) curl_multi_remove_handle(multi_, easy);
  running_.clear();
}

void CurlWebService::begin(Pending p) {
  auto transfer = std::make_unique<CurlTransfer>(std::move(p.request), p.download);
  if (!transfer->setupError().empty()) {
    WebDownload::Result r;
    r.error = transfer->setupError();
    deliver(transfer->request(), transfer->download(), std::move(r));
    return;
  }
  curl_multi_add_handle(multi_, transfer->easy());
  // std::move is only a cast, so easy() reads a valid pointer whichever argument is evaluated
  // first.
  running_.emplace(transfer->easy(), std::move(transfer));
}

void CurlWebService::collectFinished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Copied out now, because msg is no longer valid once the handle is removed below.
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = running_.find(easy);
    if (it == running_.end()) continue;
    // Kept alive to the end of this iteration: finish needs its handle and deliver reads its
    // request.
    std::unique_ptr<CurlTransfer> transfer = std::move(it->second);
    running_.erase(it);
    curl_multi_remove_handle(multi_, easy);
    WebDownload::Result result = transfer->finish(code);
    deliver(transfer->request(), transfer->download(), std::move(result));
  }
}

void CurlWebService::deliver(const WebRequest& request, std::shared_ptr<WebDownload> download,
                             WebDownload::Result result) {
  // The log line is built now because request is only borrowed and may be gone when the posted
  // task runs.
  std::string line;
  if (!result.ok && request.logFailure) {
    line = std::string("web: ") + methodName(request.method) + " " + request.url +
           " failed: " + result.error;
  }
  // The task holds its own share of alive_, so it can read the flag even after the service is
  // destroyed.
  MainQueue::instance().post([alive = alive_, download = std::move(download),
                              result = std::move(result), line = std::move(line)]() mutable {
    if (!*alive) return;
    if (!line.empty()) log(line);
    download->finish(std::move(result));
  });
}

std::unique_ptr<WebService> makeCurlWebService() { return std::make_unique<CurlWebService>(); }

}  // namespace engine
