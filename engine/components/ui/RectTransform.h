#pragma once
// The place of a UI element inside its parent's rectangle, in reference pixels of the
// 1920 x 1080 layout (scaled to the window by the UI system).
//
// anchorMin/anchorMax (0..1 of the parent, y up from the bottom) mark the anchor box;
// with both equal the element has a fixed `size` at `position` from that anchor point;
// otherwise it stretches with the parent and `size` is added to the anchor box.
// `pivot` (0..1 of the element) is the point that sits at the position.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchor point, reference pixels.
  glm::vec2 position{0.0f};
  /// Size in reference pixels (added to the anchor box when it stretches).
  glm::vec2 size{100.0f, 100.0f};

  /// The rectangle inside a parent rectangle (x, y, width, height; y up from the bottom).
  glm::vec4 resolve(glm::vec4 parent) const;
  /// The element's rectangle on its canvas (reference pixels, y up), through its parents.
  glm::vec4 canvasRect() const;
};

}  // namespace engine
