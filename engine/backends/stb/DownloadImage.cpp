#include "engine/services/Image.h"
#include "engine/services/WebService.h"

namespace engine {

std::shared_ptr<WebDownload> downloadImage(WebService& web, WebRequest request, int maxSide) {
  // Decoding runs as the body check, on the web worker: the main thread only
  // receives the finished picture.
  request.check = [maxSide](const std::vector<std::uint8_t>& body, Image& image) -> Result<void> {
    Result<Image> decoded = decodeImage(body, maxSide);
    if (!decoded) return fail(decoded.error().message);
    image = *std::move(decoded);
    return {};
  };
  return web.get(std::move(request));
}

}  // namespace engine
