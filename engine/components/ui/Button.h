#pragma once
// A clickable element: when interactable and clicked (mouse, touch, or a script's click
// through the same hit test), runs its on-click list in order. The UI system tints the
// object's Image with the normal, hover, pressed and disabled colours.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/Refs.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  OnClick onClick;
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Runs the on-click list when interactable; false otherwise.
  bool click();
  std::string describeState() const override;
};

}  // namespace engine
