#pragma once
// The web service that opens the web module at its first request, so that a run that
// never reaches the network never loads the transfer library.

#include <memory>
#include <mutex>

#include "engine/services/WebService.h"

class LazyWebService final : public engine::WebService {
 public:
  LazyWebService() = default;
  ~LazyWebService() override;
  LazyWebService(const LazyWebService&) = delete;
  LazyWebService& operator=(const LazyWebService&) = delete;

  /// Starts the request on the module's service, opening it first; without the module
  /// the request fails on the main thread with "web module missing".
  std::shared_ptr<engine::WebDownload> start(engine::WebRequest request) override;

 private:
  engine::WebService* real();

  std::once_flag opened_;
  std::unique_ptr<engine::WebService> real_;
};
