/*
 * Converts between picture and reference pixels through one factor, so toPixels() undoes
 * toReference().
 */
#include "engine/services/UiScale.h"

#include <algorithm>

namespace engine {

float UiScale::factor(glm::ivec2 pixels, float uiScale) {
  // At least 1 pixel each way keeps the factor above 0 for the divisions below.
  const glm::vec2 p = glm::max(glm::vec2(pixels), glm::vec2(1.0f));
  // 2560 x 1080 at scale 1 gives min(1.33, 1) = 1.
  return std::min(p.x / kReference.x, p.y / kReference.y) * std::clamp(uiScale, 0.25f, 4.0f);
}

glm::vec2 UiScale::canvasSize(glm::ivec2 pixels, float uiScale) {
  return glm::vec2(glm::max(pixels, glm::ivec2(1))) / factor(pixels, uiScale);
}

glm::vec2 UiScale::toReference(glm::vec2 pixel, glm::ivec2 pixels, float uiScale) {
  return pixel / factor(pixels, uiScale);
}

glm::vec2 UiScale::toPixels(glm::vec2 reference, glm::ivec2 pixels, float uiScale) {
  return reference * factor(pixels, uiScale);
}

}  // namespace engine
