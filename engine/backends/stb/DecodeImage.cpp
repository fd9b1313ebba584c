// PNG and JPEG decoding through stb_image. Debian's libstb carries the compiled
// implementation, so this file includes only the declarations.
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "engine/services/Image.h"

namespace engine {
namespace {

bool isPng(std::span<const std::uint8_t> b) {
  static constexpr std::uint8_t sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= sizeof sig && std::memcmp(b.data(), sig, sizeof sig) == 0;
}

bool isJpeg(std::span<const std::uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

}  // namespace

Result<Image> decodeImage(std::span<const std::uint8_t> bytes, int maxSide) {
  maxSide = std::clamp(maxSide, 1, kMaxImageSide);
  // stb_image reads many more formats (GIF, BMP, PSD, HDR...); we promise only these
  // two, and their signatures keep an HTML error page from being "decoded".
  if (!isPng(bytes) && !isJpeg(bytes)) return fail("not an image (no PNG or JPEG signature)");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("image file too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Read the header first so that a forged size never reaches the allocator.
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    return fail(std::string("not an image (") + stbi_failure_reason() + ")");
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    return fail("image too large (" + std::to_string(w) + " x " + std::to_string(h) + ", limit " +
                std::to_string(maxSide) + ")");
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, size, &w, &h, &channels, 4), &stbi_image_free);
  if (!pixels) return fail(std::string("not an image (") + stbi_failure_reason() + ")");
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 4);
  return image;
}

}  // namespace engine
