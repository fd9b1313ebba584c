#pragma once
// Decoded pictures: what the web service hands over for a thumbnail and what the
// renderer uploads as a texture. Library-free; the decoder lives in engine/backends/stb/.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class WebDownload;
class WebService;
struct WebRequest;

/// A picture in memory: rows top to bottom, 4 bytes a pixel (R, G, B, A).
struct Image {
  int width = 0;                   ///< pixels, 0 when empty
  int height = 0;                  ///< pixels, 0 when empty
  std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes

  bool empty() const { return width == 0 || height == 0; }
};

/// The largest width or height decodeImage accepts, in pixels (bounds the memory a
/// hostile file can make us allocate: 8192^2 * 4 bytes = 256 MiB at most).
inline constexpr int kMaxImageSide = 8192;

/// Decodes a PNG or JPEG file held in memory into RGBA8. The size is read from the
/// header first: a width or height over `maxSide` (at most kMaxImageSide) is refused
/// before any pixel is decoded. Fails with the reason ("not an image (...)", "image too
/// large (W x H, limit N)"). Does not log: the caller names the thing that failed. Any
/// thread.
Result<Image> decodeImage(std::span<const std::uint8_t> bytes, int maxSide = kMaxImageSide);

/// Starts a download whose body must be a PNG or JPEG: it is decoded off the main
/// thread, and a body that is not an image makes the download fail with the reason.
/// A picture wider or taller than `maxSide` fails the same way, unpacked. The picture
/// is then in WebDownload::image(). Same threading rules as WebService::get.
std::shared_ptr<WebDownload> downloadImage(WebService& web, WebRequest request,
                                           int maxSide = kMaxImageSide);

}  // namespace engine
