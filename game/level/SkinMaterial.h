#pragma once
// The material of one garment of a figure (the mother's top, her skirt): it names the
// parts of the figure's model that the garment covers, and outfit changes write its
// material through apply(). The figure's ModelRenderer (on this object or its parent)
// draws those parts with it.

#include <string>
#include <vector>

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
  /// The model parts the garment covers ("body", "armL", "armR" for the top).
  std::vector<std::string> parts;

  void start() override;
  /// Gives `mesh` the material `m` (adding a SkinMaterial when it has none) and passes it
  /// to the figure's renderer; logs a line naming `who` when `mesh` is missing.
  static void apply(engine::Object* mesh, const engine::MaterialRef& m, const char* who);

 private:
  void push() const;
};

}  // namespace game
