#pragma once
// Plays the game's interface sound and its music on two sources of its own, so that a
// click never stops the music. Any component asks through the class-wide PlaySound;
// the manager enabled last answers.

#include "engine/components/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/Refs.h"
#include "game/ui/NameOfSounds.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  /// One clip per identifier.
  engine::SoundRef button;
  engine::SoundRef MainMenu;
  engine::SoundRef GamePlay;
  engine::SoundRef LevelComplete;
  engine::SoundRef LevelFail;
  /// Plays short sounds.
  engine::Handle<engine::AudioSource> soundSource;
  /// Plays music and the level-end jingles.
  engine::Handle<engine::AudioSource> musicSource;

  /// The sound manager that was enabled last; empty once it is destroyed.
  static engine::Handle<SoundManager> Instance;

  void onEnable() override;

  /// Plays the sound of `id` on Instance: Button on the sound source; MainMenu and
  /// GamePlay looping on the music source; LevelComplete and LevelFail once on the music
  /// source. Any other value, or no manager, changes nothing.
  static void PlaySound(NameOfSounds id);
  /// PlaySound for a button's on-click list (the identifier as an integer).
  void PlaySoundById(int id) { PlaySound(static_cast<NameOfSounds>(id)); }
  /// On the sound source: sets the clip, the volume (0..1), the loop flag, and plays
  /// from the start (stopping what it played).
  void playSound(const engine::SoundRef& sound, float volume, bool isLoop);
  /// The same on the music source.
  void playMusic(const engine::SoundRef& sound, float volume, bool isLoop);

 private:
  static void playOn(engine::AudioSource* source, const engine::SoundRef& sound, float volume,
                     bool isLoop);
};

}  // namespace game
