#include "game/ui/UiComponents.h"

#include "engine/data/Registry.h"
#include "game/ui/ScreenShotScript.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Splash.h"

namespace game {

void registerUiComponents(engine::Registry& reg) {
  reg.add<SoundManager>("SoundManager")
      .field("button", &SoundManager::button)
      .field("MainMenu", &SoundManager::MainMenu)
      .field("GamePlay", &SoundManager::GamePlay)
      .field("LevelComplete", &SoundManager::LevelComplete)
      .field("LevelFail", &SoundManager::LevelFail)
      .field("soundSource", &SoundManager::soundSource)
      .field("musicSource", &SoundManager::musicSource)
      .op("PlaySound", &SoundManager::PlaySoundById);
  reg.add<ScreenShotScript>("ScreenShotScript")
      .field("ImagePrefix", &ScreenShotScript::ImagePrefix)
      .field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
      .field("resolutionX", &ScreenShotScript::resolutionX)
      .op("Capture", &ScreenShotScript::Capture);
  reg.add<Splash>("Splash").op("MainMenu", &Splash::MainMenu);
}

}  // namespace game
