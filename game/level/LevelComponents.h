#pragma once
// The table of the components of game/level: the level manager, the mother's movement,
// the level handler and its helpers, and the ten level scripts.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/level with their fields and operations, by the exact
/// names the scene files use.
void registerLevelComponents(engine::Registry& reg);

}  // namespace game
