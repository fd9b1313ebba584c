#pragma once
// A guidance arrow: every frame it turns its forward axis toward `target` (world up as up).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class arrowLookat : public engine::Component {
 public:
  /// The most recently created arrow.
  static inline engine::Handle<arrowLookat> instance;
  /// What the arrow points at; with none it keeps its orientation.
  engine::ObjectRef target;

  void awake() override;
  void update() override;
};

}  // namespace game
