/*
 * Turns a WebRequest into a configured curl easy handle, gathers the response body and translates
 * curl's final code into a result. The constructor fills in defaults, builds the header list and
 * sets the options; a missing handle or a bad header leaves setupError_ set and the options
 * untouched. While the transfer runs, curl calls onWrite and onProgress with this object's
 * address, so it must neither move nor die before the end. finish then reads the status, moves the
 * body out and runs the request's check.
 */
#include "engine/backends/curl/CurlTransfer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kProtocols = "http,https";
// With no size announced, progress follows received / (received + this): half-way at
// this many bytes, never reaching 1 before the end.
constexpr double kUnknownSizeHalfway = 64.0 * 1024.0;

// At least 1, because curl takes 0 as "use the default" or "no limit": 0.0004 s would otherwise
// truncate to 0.
long milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Replaces unset limits with the defaults of WebRequest. For maxRedirects only a negative value
// counts as unset: 0 is a real choice, and configure then turns redirects off.
void applyDefaults(WebRequest& r) {
  const WebRequest defaults;
  if (r.connectTimeoutSeconds <= 0) r.connectTimeoutSeconds = defaults.connectTimeoutSeconds;
  if (r.totalTimeoutSeconds <= 0) r.totalTimeoutSeconds = defaults.totalTimeoutSeconds;
  if (r.maxBodyBytes == 0) r.maxBodyBytes = defaults.maxBodyBytes;
  if (r.maxRedirects < 0) r.maxRedirects = defaults.maxRedirects;
}

}  // namespace

CurlTransfer::CurlTransfer(WebRequest request, std::shared_ptr<WebDownload> download)
    : request_(std::move(request)), download_(std::move(download)), easy_(curl_easy_init()) {
  applyDefaults(request_);
  if (!easy_) {
    setupError_ = "out of memory";
    return;
  }
  if (!addHeaders()) return;
  configure();
}

CurlTransfer::~CurlTransfer() {
  // The handle goes before the header list, which curl refers to without copying. It must already
  // be out of any multi handle.
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

bool CurlTransfer::addHeaders() {
  auto add = [this](const std::string& line) {
    // On failure curl_slist_append returns null and leaves the old list intact, so headers_
    // changes only on success and can still be freed.
    curl_slist* next = curl_slist_append(headers_, line.c_str());
    if (next) headers_ = next;
    return next != nullptr;
  };
  for (const auto& [name, value] : request_.headers) {
    // A line break would let a value smuggle in headers of its own.
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
        name.find(':') != std::string::npos) {
      setupError_ = "bad request header '" + name + "'";
      return false;
    }
    add(name + ": " + value);
  }
  // Without this line curl labels a POST body as a URL-encoded form.
  if (request_.method == WebMethod::Post && !request_.contentType.empty()) {
    if (hasLineBreak(request_.contentType)) {
      setupError_ = "bad content type";
      return false;
    }
    add("Content-Type: " + request_.contentType);
  }
  return true;
}

void CurlTransfer::configure() {
  CURL* e = easy_;
  curl_easy_setopt(e, CURLOPT_URL, request_.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
  // Signals cannot reach the right thread; time-outs then rely on the multi loop.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // data() can serve as a C string here because the view spans a whole literal, whose terminator
  // follows it.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols.data());
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols.data());
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request_.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request_.maxRedirects));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request_.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(request_.totalTimeoutSeconds));
  // Catches an announced size at once; an unannounced one is stopped in onWrite.
  curl_easy_setopt(
      e, CURLOPT_MAXFILESIZE_LARGE,
      static_cast<curl_off_t>(std::min<std::size_t>(request_.maxBodyBytes, INT64_MAX)));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "familyday-runtime/1");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransfer::onWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  // curl keeps progress callbacks off by default; onProgress is not called unless this is 0.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
  if (headers_) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers_);
  if (request_.method == WebMethod::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets the body hold zero bytes, which would otherwise end it early. curl
    // does not copy POSTFIELDS, so request_.body must stay unchanged until the transfer is over.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, request_.body.data());
  }
}

std::size_t CurlTransfer::onWrite(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  const std::size_t n = size * count;
  // Compares with the room left, which cannot wrap because body_ never exceeds the cap, whereas a
  // sum could. With a cap of 100 and 90 bytes held, a chunk of 10 fits and one of 11 aborts.
  if (n > t->request_.maxBodyBytes - t->body_.size()) {
    t->tooLarge_ = true;
    return 0;  // anything but n aborts the transfer with CURLE_WRITE_ERROR
  }
  t->body_.insert(t->body_.end(), data, data + n);
  return n;
}

int CurlTransfer::onProgress(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t,
                             curl_off_t) {
  auto* t = static_cast<CurlTransfer*>(self);
  const double now = static_cast<double>(downNow);
  // downTotal is 0 while the size is unknown: 64 KiB received then gives 0.5, and 192 KiB gives
  // 0.75.
  const double fraction =
      downTotal > 0 ? now / static_cast<double>(downTotal) : now / (now + kUnknownSizeHalfway);
  t->download_->setProgress(static_cast<float>(fraction));
  // Any other value could make curl abort the transfer.
  return 0;
}

WebDownload::Result CurlTransfer::finish(CURLcode code) {
  WebDownload::Result r;
  long status = 0;
  // Stays 0 when the transfer failed before a response arrived.
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (code != CURLE_OK) {
    r.error = describe(code);
    return r;
  }
  // Moved before the status test, so an error page, say of a 404, still reaches the caller along
  // with the error.
  r.body = std::move(body_);
  if (status < 200 || status > 299) {
    r.error = "HTTP " + std::to_string(status);
    return r;
  }
  if (request_.check) {
    // A throwing check must not take the worker thread down with it.
    try {
      if (engine::Result<void> accepted = request_.check(r.body, r.image); !accepted)
        r.error = accepted.error().message.empty() ? "body refused" : accepted.error().message;
    } catch (const std::exception& e) {
      r.error = std::string("body check failed: ") + e.what();
    }
  }
  r.ok = r.error.empty();
  return r;
}

std::string CurlTransfer::tooLargeText() const {
  return "too large (over " + std::to_string(request_.maxBodyBytes) + " bytes)";
}

std::string CurlTransfer::describe(CURLcode code) const {
  // Prefers the text curl wrote for this very failure; the generic one for the code is the
  // fallback.
  const std::string detail = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_COULDNT_CONNECT: {
      long osError = 0;
      // curl has one code for every failed connection; the system's error number singles out a
      // refused one.
      curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osError);
      return osError == ECONNREFUSED ? "connection refused" : "could not connect (" + detail + ")";
    }
    case CURLE_COULDNT_RESOLVE_HOST:
      return "could not resolve host";
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    // The first address was checked before starting, so only a redirect gets here.
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "redirect to unsupported scheme";
    case CURLE_FILESIZE_EXCEEDED:
      return tooLargeText();
    case CURLE_WRITE_ERROR:
      // onWrite's own abort arrives under this same code, so the flag tells the cap from other
      // write failures.
      return tooLarge_ ? tooLargeText() : "write failed";
    case CURLE_URL_MALFORMAT:
      return "malformed address";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "certificate not trusted (" + detail + ")";
    case CURLE_SSL_CONNECT_ERROR:
      return "secure connection failed (" + detail + ")";
    default:
      return detail;
  }
}

}  // namespace engine
