#pragma once
// Fades a UI subtree: its opacity multiplies the colours of every element under it.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  /// Opacity 0..1.
  float alpha = 1.0f;
  /// False: nothing under it takes clicks.
  bool interactable = true;
  /// False: clicks pass through it to what lies below.
  bool blocksRaycasts = true;
};

}  // namespace engine
