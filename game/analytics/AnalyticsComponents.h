#pragma once
// The table of the components of game/analytics: the analytics managers and the device
// check.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/analytics with their fields and operations, by the exact
/// names the scene files use.
void registerAnalyticsComponents(engine::Registry& reg);

}  // namespace game
