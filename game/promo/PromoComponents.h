#pragma once
// The table of the components of game/promo: the cross-promotion views.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/promo with their fields and operations, by the exact
/// names the scene files use.
void registerPromoComponents(engine::Registry& reg);

}  // namespace game
