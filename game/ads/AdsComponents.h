#pragma once
// The table of the components of game/ads: the ad facade, its listener, the mediation
// start-up and the internet check.

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/ads with their fields and operations, by the exact
/// names the scene files use.
void registerAdsComponents(engine::Registry& reg);

}  // namespace game
