#pragma once
// The table of the components of game/ui: the sound manager, the screenshot helper and
// the splash screen.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/ui with their fields and operations, by the exact
/// names the scene files use.
void registerUiComponents(engine::Registry& reg);

}  // namespace game
