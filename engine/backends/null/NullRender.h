#pragma once
// A renderer that draws nothing and keeps the last frame it was given, so that a
// headless run or a test can look at what would have been drawn.

#include <unordered_map>

#include "engine/services/RenderService.h"

namespace engine {

class NullRender final : public RenderService {
 public:
  MeshHandle createMesh(const MeshData& data) override;
  void destroyMesh(MeshHandle mesh) override;
  TextureHandle createTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
  void destroyTexture(TextureHandle texture) override;
  void setTargetSize(glm::ivec2 pixels) override;
  glm::ivec2 targetSize() const override { return size_; }
  void render(const RenderFrame& frame) override;
  /// There is never a picture: false.
  bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) override;
  /// Writes nothing; logs that a headless run has no picture and returns false.
  bool saveScreenshot(const std::string& path) override;
  /// An estimate: 0.55 em per character, one line height per line.
  glm::vec2 measureText(const std::string& text, float fontSize, bool bold) override;

  /// The last frame submitted (empty before the first).
  const RenderFrame& lastFrame() const { return last_; }
  /// Frames submitted so far.
  int frameCount() const { return frames_; }
  /// Meshes and textures alive (created and not destroyed).
  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }
  /// Vertex count of a live mesh; 0 for an unknown handle.
  std::size_t vertexCount(MeshHandle mesh) const;

 private:
  RenderFrame last_;
  int frames_ = 0;
  glm::ivec2 size_{1280, 720};
  std::unordered_map<MeshHandle, std::size_t> meshes_;
  std::unordered_map<TextureHandle, glm::ivec2> textures_;
  std::uint32_t next_ = 1;
};

}  // namespace engine
