/*
 * Runs a button's on-click list while it is interactable and active, and reports that flag as
 * text.
 */
#include "engine/components/ui/Button.h"

namespace engine {

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.invoke();
  return true;
}

std::string Button::describeState() const {
  return std::string(" interactable=") + (interactable ? "true" : "false");
}

}  // namespace engine
