#pragma once
// The web service: HTTP(S) downloads and posts, done off the main thread.
//
//   auto dl = services().web->get({.url = "https://example.org/feed.xml",
//                                  .totalTimeoutSeconds = 6});
//   while (!dl->done()) co_await nextFrame();
//   if (!dl->ok()) log("feed failed: " + dl->error());
//
// Contents
//   WebRequest   what to fetch and the limits that bound it
//   WebDownload  the shared handle a request returns: progress, then the result
//   WebService   starts requests
//
// Threading: the transfer runs on the service's worker. Its result is handed to the
// main thread through engine::MainQueue: done() and every result field change only
// while the main loop drains that queue, so main-thread code never sees a half-done
// download. progress() alone may move between frames.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/Image.h"

namespace engine {

enum class WebMethod { Get, Post };

/// Checks or transforms a whole body on the worker thread, after a 2xx answer.
/// Succeeds to accept the body, or fails with the reason to refuse it (the download
/// then fails with that reason). May fill `image` (an image download does).
using WebBodyCheck =
    std::function<Result<void>(const std::vector<std::uint8_t>& body, Image& image)>;

/// One request. Every limit has a safe default; a zero or negative limit is replaced
/// by its default, so no request runs unbounded.
struct WebRequest {
  std::string url;                      ///< http:// or https:// only
  double connectTimeoutSeconds = 10;    ///< until the connection stands, > 0
  double totalTimeoutSeconds = 30;      ///< the whole exchange, body included, > 0
  std::size_t maxBodyBytes = 8u << 20;  ///< a larger body fails ("too large (over N bytes)")
  int maxRedirects = 5;                 ///< more fail ("too many redirects"); 0 = follow none
  std::vector<std::pair<std::string, std::string>> headers;  ///< extra request headers
  WebMethod method = WebMethod::Get;
  std::string body;         ///< sent with Post
  std::string contentType;  ///< of `body`, for Post
  WebBodyCheck check;       ///< optional, see WebBodyCheck
  bool logFailure = true;   ///< log one line naming the address and the reason
};

/// The shared handle of one request. Create one per request (the service does).
/// Reading: main thread (progress() from any thread).
class WebDownload {
 public:
  /// What a finished request produced.
  struct Result {
    bool ok = false;                 ///< a 2xx answer whose body was accepted
    int status = 0;                  ///< HTTP status, 0 when no answer came
    std::vector<std::uint8_t> body;  ///< as received (also for an error status)
    std::string error;               ///< empty when ok, else a readable reason
    Image image;                     ///< filled by an image download
  };

  explicit WebDownload(std::string url) : url_(std::move(url)) {}
  WebDownload(const WebDownload&) = delete;
  WebDownload& operator=(const WebDownload&) = delete;

  /// The address that was asked for.
  const std::string& url() const { return url_; }
  /// True once the result has been handed to the main thread.
  bool done() const { return done_; }
  /// 0..1. Below 1 until done; exactly 1 once done and ok. With no size announced it
  /// grows towards 1 with the bytes received without reaching it. Any thread.
  float progress() const { return progress_.load(std::memory_order_relaxed); }
  /// True when done with a 2xx status and an accepted body.
  bool ok() const { return result_.ok; }
  /// The HTTP status (200, 404...), 0 before done or when no answer came.
  int status() const { return result_.status; }
  /// The body as text (bytes as received, no charset conversion).
  std::string_view text() const {
    return {reinterpret_cast<const char*>(result_.body.data()), result_.body.size()};
  }
  /// The body as bytes.
  const std::vector<std::uint8_t>& bytes() const { return result_.body; }
  /// Empty while running and when ok; otherwise "timed out", "HTTP 404",
  /// "too large (over N bytes)", "connection refused", "too many redirects"...
  const std::string& error() const { return result_.error; }
  /// The decoded picture of an image download; empty otherwise.
  const Image& image() const { return result_.image; }

  /// Calls `fn` once on the main thread when the download is done (at once if it is).
  /// A later call replaces an earlier one that has not run yet.
  void onDone(std::function<void(WebDownload&)> fn) {
    if (done_) {
      fn(*this);
    } else {
      onDone_ = std::move(fn);
    }
  }

  // --- for backends --------------------------------------------------------------

  /// Reports transfer progress, clamped below 1. Any thread.
  void setProgress(float fraction) {
    fraction = fraction < 0.f ? 0.f : (fraction > kRunningMax ? kRunningMax : fraction);
    progress_.store(fraction, std::memory_order_relaxed);
  }
  /// Delivers the result and runs the onDone callback. Main thread, once.
  void finish(Result result) {
    assert(!done_ && "WebDownload::finish called twice: a backend must deliver each result once");
    result_ = std::move(result);
    if (result_.ok) progress_.store(1.f, std::memory_order_relaxed);
    done_ = true;
    if (auto fn = std::move(onDone_)) fn(*this);
  }

 private:
  static constexpr float kRunningMax = 0.99f;

  std::string url_;
  std::atomic<float> progress_{0.f};
  bool done_ = false;  // main thread only, like result_
  Result result_;
  std::function<void(WebDownload&)> onDone_;
};

/// Starts web requests. Destroying the service cancels what is still running: those
/// handles never become done and their onDone never runs.
class WebService {
 public:
  virtual ~WebService() = default;

  /// Starts `request` as given (method included). Never returns null: a request that
  /// cannot start fails through the handle like any other. Safe from any thread.
  virtual std::shared_ptr<WebDownload> start(WebRequest request) = 0;

  /// Starts a GET of `request.url`.
  std::shared_ptr<WebDownload> get(WebRequest request) {
    request.method = WebMethod::Get;
    return start(std::move(request));
  }
  /// Starts a POST of `body` (with its content type, e.g. "application/json").
  std::shared_ptr<WebDownload> post(WebRequest request, std::string body, std::string contentType) {
    request.method = WebMethod::Post;
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return start(std::move(request));
  }
};

}  // namespace engine
