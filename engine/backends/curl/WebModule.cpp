/*
 * Exposes the web service factory through a constant table that callers must not free.
 */
#include "engine/backends/curl/WebModule.h"

#include "engine/backends/curl/CurlWebService.h"

namespace {

const engine::WebModule kModule{.makeWebService = engine::makeCurlWebService};

}  // namespace

extern "C" const engine::WebModule* familyday_web_module() { return &kModule; }
