#include "game/GameComponents.h"

#include "engine/data/Registry.h"
#include "game/ui/Splash.h"

namespace game {

// One line per component type, grouped by folder. Field and operation names are the
// exact names the scene files use.
void registerGameComponents(engine::Registry& reg) {
  // ui
  reg.add<Splash>("Splash").op("MainMenu", &Splash::MainMenu);
}

}  // namespace game
