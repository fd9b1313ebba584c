#pragma once
// The web service, built as a module of its own that the application opens at its first
// request: a run that never reaches the network never loads the transfer library.

#include <memory>

#include "engine/services/WebService.h"

namespace engine {

/// The module's calls, one table.
struct WebModule {
  /// The web service (see makeCurlWebService).
  std::unique_ptr<WebService> (*makeWebService)();
};

}  // namespace engine

/// The module's entry: its table.
extern "C" const engine::WebModule* familyday_web_module();
