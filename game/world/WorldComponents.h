#pragma once
// The table of the components of game/world: the cameras, the checkpoints and the
// guidance arrow, the interaction triggers.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/world with their fields and operations, by the exact
/// names the scene files use.
void registerWorldComponents(engine::Registry& reg);

}  // namespace game
