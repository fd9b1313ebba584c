#pragma once
// The promo views' downloads: the feed and the thumbnails, with the bounds every one
// of them carries (connect and total time-outs from PromoSettings, at most 5 redirects,
// http and https only, a size cap enforced while the body arrives).

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class WebDownload;
}

namespace game {

class PromoDownload {
 public:
  /// The largest thumbnail accepted, bytes.
  static constexpr std::size_t kThumbMaxBytes = 4u << 20;
  /// The widest or tallest thumbnail accepted, pixels: the largest view shows 512,
  /// and this leaves room for a UI scale of 2. A larger picture fails from its header,
  /// before it is decoded, and the view shows as for any failed thumbnail.
  static constexpr int kThumbMaxSide = 1024;
  /// Redirects followed at most.
  static constexpr int kMaxRedirects = 5;

  /// Starts downloading the feed at `address` (PromoFeed::kFeedMaxBytes at most), or
  /// gives null and logs one line when the build has no web service. A failure logs
  /// one line naming the address and the reason.
  static std::shared_ptr<engine::WebDownload> feed(const std::string& address);
  /// Starts downloading a PNG or JPEG thumbnail (decoded off the main thread; a body
  /// that is not an image or is over kThumbMaxSide fails, with one line from the web
  /// service), or null (one line) without a web service.
  static std::shared_ptr<engine::WebDownload> thumbnail(const std::string& address);
  /// A wait until `download` is done. Keep it in a named local and co_await that: the
  /// download must outlive the wait (hold its shared pointer in the routine). Building
  /// the awaitable outside the co_await expression also keeps GCC 12 from destroying
  /// the expression's temporaries twice.
  static engine::waitUntil finished(const engine::WebDownload& download);
};

}  // namespace game
