/*
 * Turns an identifier into a clip and one of two sources, then starts that source through playOn,
 * the path shared by sounds and music. Requests come in through the static PlaySound and are
 * dropped while Instance is empty.
 */
#include "game/ui/SoundManager.h"

namespace game {

engine::Handle<SoundManager> SoundManager::Instance;

// A manager enabled later takes over from the earlier one; disabling a manager does not clear the
// handle.
void SoundManager::onEnable() { Instance = this; }

void SoundManager::PlaySound(NameOfSounds id) {
  SoundManager* m = Instance.get();
  if (!m) return;
  switch (id) {
    case NameOfSounds::Button:
      m->playSound(m->button, 1.0f, false);
      break;
    case NameOfSounds::MainMenu:
      m->playMusic(m->MainMenu, 1.0f, true);
      break;
    case NameOfSounds::GamePlay:
      m->playMusic(m->GamePlay, 1.0f, true);
      break;
    case NameOfSounds::LevelComplete:
      // Sharing the music source makes the jingle replace the running track; nothing follows it
      // until the next music request.
      m->playMusic(m->LevelComplete, 1.0f, false);
      break;
    case NameOfSounds::LevelFail:
      m->playMusic(m->LevelFail, 1.0f, false);
      break;
    default:
      break;  // an unknown identifier is ignored
  }
}

void SoundManager::playOn(engine::AudioSource* source, const engine::SoundRef& sound, float volume,
                          bool isLoop) {
  if (!source) return;
  // Clip, volume and loop flag are set before Play, so the new start does not use the previous
  // request's values.
  source->clip = sound;
  source->volume = volume;
  source->loop = isLoop;
  source->Play();
}

void SoundManager::playSound(const engine::SoundRef& sound, float volume, bool isLoop) {
  playOn(soundSource.get(), sound, volume, isLoop);
}

void SoundManager::playMusic(const engine::SoundRef& sound, float volume, bool isLoop) {
  playOn(musicSource.get(), sound, volume, isLoop);
}

}  // namespace game
