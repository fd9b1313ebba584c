#pragma once
// One transfer: a curl easy handle configured from a WebRequest, the body it
// receives, and the reading of its outcome. Used on the web worker thread only.

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/WebService.h"

namespace engine {

class CurlTransfer {
 public:
  CurlTransfer(WebRequest request, std::shared_ptr<WebDownload> download);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  /// The easy handle to add to the multi handle; owned by this transfer.
  CURL* easy() const { return easy_; }
  /// Why the transfer could not be set up (a bad header...), empty when it can run.
  const std::string& setupError() const { return setupError_; }
  /// Reads the outcome once curl reports the end with `code`. Moves the body out.
  WebDownload::Result finish(CURLcode code);

  const std::shared_ptr<WebDownload>& download() const { return download_; }
  const WebRequest& request() const { return request_; }

 private:
  void configure();
  bool addHeaders();
  std::string describe(CURLcode code) const;
  std::string tooLargeText() const;
  static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* self);
  static int onProgress(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t,
                        curl_off_t);

  WebRequest request_;
  std::shared_ptr<WebDownload> download_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::vector<std::uint8_t> body_;  // never longer than request_.maxBodyBytes
  bool tooLarge_ = false;           // the write callback stopped the body at the cap
  std::string setupError_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
