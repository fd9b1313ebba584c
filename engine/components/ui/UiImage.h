#pragma once
// A filled, optionally rounded rectangle or sprite (registered as "Image"). fillAmount (0..1) shows part of it.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Refs.h"

namespace engine {

class UiImage : public Component {
 public:
  enum FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };
  /// RGBA 0..1.
  glm::vec4 color{1.0f};
  /// A texture asset drawn inside the rectangle (empty: the colour alone).
  TextureRef sprite;
  /// The visible part, 0..1.
  float fillAmount = 1.0f;
  /// How the fill grows: 0 horizontal, 1 vertical, 2 radial.
  int fillMethod = Horizontal;
  /// Corner radius in reference pixels.
  float cornerRadius = 0.0f;
  /// False: clicks pass through this image.
  bool raycastTarget = true;
  std::string describeState() const override;
};

}  // namespace engine
