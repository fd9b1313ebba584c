#pragma once
// The material a skinned body mesh is drawn with (the mother's top, her skirt): state the
// renderer reads. Outfit changes write it through apply().

#include "engine/core/Component.h"
#include "engine/data/Refs.h"

namespace engine {
class Object;
}

namespace game {

class SkinMaterial : public engine::Component {
 public:
  /// The material to draw with; empty keeps the model's own.
  engine::MaterialRef material;

  /// Gives `mesh` the material `m` (adding a SkinMaterial when it has none); logs a line
  /// naming `who` when `mesh` is missing.
  static void apply(engine::Object* mesh, const engine::MaterialRef& m, const char* who);
};

}  // namespace game
