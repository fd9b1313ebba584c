/*
 * Sets up the riders once at start: looks up a bike camera if none is assigned, then walks the
 * rider list and switches each present entry on or off by comparing its index with the chosen one.
 */
#include "game/vehicles/VellExtensionMultiPlayerBike.h"

#include <optional>

#include "engine/core/World.h"
#include "game/state/GameConstant.h"
#include "game/vehicles/BikeCamera.h"
#include "game/vehicles/ChosenEntry.h"

namespace game {

void VellExtensionMultiPlayerBike::start() { ActivateCurrentPlayer(); }

void VellExtensionMultiPlayerBike::ActivateCurrentPlayer() {
  if (!bikeCameraScript) bikeCameraScript = world().findFirst<BikeCamera>();
  std::optional<std::size_t> chosen = chosenEntry(GameConstant::currentPlayer, players.size(),
                                                  "VellExtensionMultiPlayerBike: currentPlayer");
  for (std::size_t i = 0; i < players.size(); ++i) {
    engine::Object* rider = players[i].get();
    if (!rider) continue;
    // An empty choice equals no index, so every rider present is then switched off and the
    // camera's BikerMan stays as it was.
    if (chosen == i) {
      rider->setActive(true);
      if (BikeCamera* cam = bikeCameraScript.get()) cam->BikerMan = players[i];
    } else {
      rider->setActive(false);
    }
  }
}

}  // namespace game
