/*
 * Starts the promo views' web requests and builds the wait for their completion. feed() and
 * thumbnail() both look up the web service first and then build their request through request(),
 * so they share time-outs and redirect limit and differ in byte cap and image decoding. Either can
 * return null, so a caller has to test the result before dereferencing it for finished().
 */
#include "game/promo/PromoDownload.h"

#include "engine/core/Log.h"
#include "engine/services/Image.h"
#include "engine/services/Services.h"
#include "engine/services/WebService.h"
#include "game/promo/PromoFeed.h"
#include "game/promo/PromoSettings.h"

namespace game {
namespace {

engine::WebRequest request(const std::string& address, std::size_t maxBytes) {
  // Settings are looked up for each request rather than kept here.
  const PromoSettings& s = PromoSettings::current();
  return {.url = address,
          .connectTimeoutSeconds = s.connectTimeoutSeconds,
          .totalTimeoutSeconds = s.totalTimeoutSeconds,
          .maxBodyBytes = maxBytes,
          .maxRedirects = PromoDownload::kMaxRedirects};
}

engine::WebService* webOrLog(const std::string& address) {
  engine::WebService* web = engine::services().web;
  if (!web) engine::log("promo: no web service in this build: " + address + " not fetched");
  return web;
}

}  // namespace

std::shared_ptr<engine::WebDownload> PromoDownload::feed(const std::string& address) {
  engine::WebService* web = webOrLog(address);
  if (!web) return nullptr;
  // The web service's failure line names the address; the view's own line, its error
  // prefix and the error text, says which view gave up.
  return web->get(request(address, PromoFeed::kFeedMaxBytes));
}

std::shared_ptr<engine::WebDownload> PromoDownload::thumbnail(const std::string& address) {
  engine::WebService* web = webOrLog(address);
  if (!web) return nullptr;
  // The byte cap, 4 << 20 = 4,194,304, travels in the request, while the pixel cap goes to the
  // image step, since a small file can still unpack to a huge picture.
  return engine::downloadImage(*web, request(address, kThumbMaxBytes), kThumbMaxSide);
}

engine::waitUntil PromoDownload::finished(const engine::WebDownload& download) {
  // The lambda captures a plain pointer, so the wait does not itself keep the download alive.
  return engine::waitUntil([d = &download] { return d->done(); });
}

}  // namespace game
