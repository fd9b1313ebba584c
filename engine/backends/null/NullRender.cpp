/*
 * Stands in for a renderer without drawing: it checks and records resources, counts frames and
 * estimates text sizes. Creation returns 0 for rejected data, otherwise a handle from `next_`,
 * which meshes and textures share so that their numbers do not repeat across the two.
 */
#include "engine/backends/null/NullRender.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

MeshHandle NullRender::createMesh(const MeshData& data) {
  if (data.vertices.empty() || data.indices.empty() || data.indices.size() % 3 != 0) {
    log("render: mesh rejected: it has no triangles");
    return 0;
  }
  const MeshHandle h = next_++;
  meshes_.emplace(h, data.vertices.size());
  return h;
}

void NullRender::destroyMesh(MeshHandle mesh) { meshes_.erase(mesh); }

TextureHandle NullRender::createTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  // The range tests come first, so a negative size never reaches the unsigned product. A 2x3
  // texture needs exactly 24 bytes.
  if (width < 1 || height < 1 || width > 8192 || height > 8192 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    log("render: texture rejected: " + std::to_string(width) + "x" + std::to_string(height) +
        " with " + std::to_string(rgba.size()) + " bytes of RGBA8");
    return 0;
  }
  const TextureHandle h = next_++;
  textures_.emplace(h, glm::ivec2(width, height));
  return h;
}

void NullRender::destroyTexture(TextureHandle texture) { textures_.erase(texture); }

void NullRender::setTargetSize(glm::ivec2 pixels) {
  // Each axis is limited by itself: (0, 9000) becomes (1, 8192).
  size_ = glm::clamp(pixels, glm::ivec2(1), glm::ivec2(8192));
}

void NullRender::render(const RenderFrame& frame) {
  last_ = frame;
  ++frames_;
}

bool NullRender::readPixels(std::vector<std::uint8_t>&, glm::ivec2&) { return false; }

bool NullRender::saveScreenshot(const std::string& path) {
  log("render: screenshot " + path + " not written: the headless renderer draws no picture");
  return false;
}

glm::vec2 NullRender::measureText(const std::string& text, float fontSize, bool) {
  std::size_t lines = 1, longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      // The longest line so far is kept in `longest`; only the running count restarts.
      current = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes are skipped, so a two-byte letter counts as one character.
      longest = std::max(longest, ++current);
    }
  }
  // "Hi", a line break and "you" at size 20 give 3 characters and 2 lines: 33 by 46.8. Empty text
  // is 0 wide but one line high.
  return {0.55f * fontSize * static_cast<float>(longest),
          1.17f * fontSize * static_cast<float>(lines)};
}

std::size_t NullRender::vertexCount(MeshHandle mesh) const {
  auto it = meshes_.find(mesh);
  return it == meshes_.end() ? 0 : it->second;
}

}  // namespace engine
