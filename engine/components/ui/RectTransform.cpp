/*
 * Places a UI element from its anchors, pivot, position and size, recursing up through its
 * parents.
 */
#include "engine/components/ui/RectTransform.h"

#include "engine/core/Object.h"

namespace engine {

glm::vec4 RectTransform::resolve(glm::vec4 parent) const {
  glm::vec2 lo = glm::vec2(parent.x, parent.y) + anchorMin * glm::vec2(parent.z, parent.w);
  glm::vec2 hi = glm::vec2(parent.x, parent.y) + anchorMax * glm::vec2(parent.z, parent.w);
  glm::vec2 box = hi - lo;
  // With equal anchors the box is zero and size stands alone: the default fields in 1920 x 1080
  // give {910, 490, 100, 100}.
  glm::vec2 sz = box + size;
  glm::vec2 anchorPoint = lo + box * pivot;
  glm::vec2 origin = anchorPoint + position - sz * pivot;
  return {origin.x, origin.y, sz.x, sz.y};
}

glm::vec4 RectTransform::canvasRect() const {
  glm::vec4 parent(0, 0, 1920, 1080);
  if (Object* p = object().parent())
    if (auto* pr = p->get<RectTransform>()) parent = pr->canvasRect();
  return resolve(parent);
}

}  // namespace engine
