#pragma once
// A rectangle showing a texture made at run time (a downloaded thumbnail).

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/data/Refs.h"

namespace engine {

struct Image;  // decoded pixels, engine/services/Image.h

class RawImage : public Component {
 public:
  glm::vec4 color{1.0f};
  /// A texture asset to show when no pixels are set.
  TextureRef texture;
  /// Decoded RGBA pixels to show (a download); the renderer uploads them once per change.
  std::shared_ptr<const engine::Image> pixels;
  /// Bumped whenever `pixels` changes, so the renderer knows to upload again.
  int pixelsVersion = 0;
  void setPixels(std::shared_ptr<const engine::Image> p) {
    pixels = std::move(p);
    ++pixelsVersion;
  }
};

}  // namespace engine
