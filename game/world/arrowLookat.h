#pragma once
// A guidance arrow: every frame it turns its forward axis toward `target` (world up as up).
// With a hover height it floats that high above the target, bobbing gently, and points
// down at it, so it marks the place instead of standing in the camera's way.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class arrowLookat : public engine::Component {
 public:
  /// The most recently created arrow.
  static inline engine::Handle<arrowLookat> instance;
  /// What the arrow points at; with none it keeps its orientation.
  engine::ObjectRef target;
  /// Metres above the target's origin to float at; 0 leaves the arrow where it stands.
  float hoverHeight = 0.0f;

  void awake() override;
  void update() override;
};

}  // namespace game
