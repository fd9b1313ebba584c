#pragma once
// The libcurl web backend. This header stays free of curl.h so that the application
// can create the service without seeing the library.

#include <memory>

#include "engine/services/WebService.h"

namespace engine {

/// Creates the web service: one worker thread driving every transfer through a curl
/// multi handle. Only http and https, also on redirects. Destroying it cancels the
/// transfers still running and joins the worker. Create and destroy on the main thread.
std::unique_ptr<WebService> makeCurlWebService();

}  // namespace engine
