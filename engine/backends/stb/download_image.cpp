#include "engine/services/image.h"
#include "engine/services/web.h"

namespace engine {

std::shared_ptr<WebDownload> downloadImage(WebService& web, WebRequest request, int maxSide) {
  // Decoding runs as the body check, on the web worker: the main thread only
  // receives the finished picture.
  request.check = [maxSide](const std::vector<std::uint8_t>& body, Image& image) {
    std::string why;
    auto decoded = decodeImage(body, &why, maxSide);
    if (!decoded) return why;
    image = std::move(*decoded);
    return std::string();
  };
  return web.get(std::move(request));
}

}  // namespace engine
