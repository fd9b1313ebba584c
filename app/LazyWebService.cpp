/*
 * Passes requests to a web service made on first use, behind a once flag so that concurrent
 * callers share one attempt.
 */
#include "app/LazyWebService.h"

#include "app/ModuleLoader.h"
#include "engine/backends/curl/WebModule.h"
#include "engine/core/MainQueue.h"

LazyWebService::~LazyWebService() = default;

engine::WebService* LazyWebService::real() {
  // An attempt that finds no module also counts as done: real_ stays null and later requests take
  // the failure path.
  std::call_once(opened_, [this] {
    if (auto* m = ModuleLoader::table<engine::WebModule>("web", "familyday_web_module"))
      real_ = m->makeWebService();
  });
  return real_.get();
}

std::shared_ptr<engine::WebDownload> LazyWebService::start(engine::WebRequest request) {
  if (engine::WebService* web = real()) return web->start(std::move(request));
  auto download = std::make_shared<engine::WebDownload>(request.url);
  engine::MainQueue::instance().post(
      [download] { download->finish({.ok = false, .error = "web module missing"}); });
  return download;
}
