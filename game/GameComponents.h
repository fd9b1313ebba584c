#pragma once
// The table of every game component type that scene data may name: one table per
// subsystem folder (game/level/LevelComponents.h ...), all registered by one call.

namespace engine {
class Registry;
}

namespace game {

/// Registers every game component with its fields and operations.
void registerGameComponents(engine::Registry& reg);

}  // namespace game
