#include "game/ui/Splash.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/state/SceneCatalogue.h"

namespace game {

void Splash::start() { invoke("MainMenu", 2.5); }

void Splash::MainMenu() { world().scenes().load(SceneCatalogue::MainMenuPosition); }

}  // namespace game
