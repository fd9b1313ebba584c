#pragma once
// The selection screens' components: the level grid and lists, the vehicle selection
// and its economy, the shop.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/selection.
void registerSelectionComponents(engine::Registry& reg);

}  // namespace game
