#pragma once
// The table of the components of game/vehicles: the family car, the followers and the
// character motor.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/vehicles with their fields and operations, by the exact
/// names the scene files use.
void registerVehicleComponents(engine::Registry& reg);

}  // namespace game
