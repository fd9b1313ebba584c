#pragma once
// The table of the components of game/vehicles: the family car, the followers, the
// character motor and the player's vehicles (bike, truck, helicopter) of the courses.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/vehicles with their fields and operations, by the exact
/// names the scene files use.
void registerVehicleComponents(engine::Registry& reg);

}  // namespace game
