#pragma once
// How the 1920 x 1080 reference layout of the UI maps onto a picture of any size.
//
// The reference canvas is scaled uniformly so that it fits the picture (the smaller of
// width / 1920 and height / 1080), times the user's UI scale. The canvas then covers
// the whole picture: on a wider screen it is wider than 1920 reference pixels, on a
// taller one taller than 1080, so that anchoring to the right or bottom edge works.

#include <glm/glm.hpp>

namespace engine {

struct UiScale {
  /// The reference resolution, in reference pixels.
  static constexpr glm::vec2 kReference{1920.0f, 1080.0f};

  /// Picture pixels per reference pixel, for a picture of `pixels` and a UI scale 0.25..4.
  static float factor(glm::ivec2 pixels, float uiScale);
  /// The canvas size in reference pixels (at least 1920 x 1080 at UI scale 1).
  static glm::vec2 canvasSize(glm::ivec2 pixels, float uiScale);
  /// A picture pixel position (top-left origin) in reference pixels.
  static glm::vec2 toReference(glm::vec2 pixel, glm::ivec2 pixels, float uiScale);
  /// A reference position in picture pixels (top-left origin).
  static glm::vec2 toPixels(glm::vec2 reference, glm::ivec2 pixels, float uiScale);
};

}  // namespace engine
