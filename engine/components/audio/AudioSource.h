#pragma once
// Plays one sound clip (a name from assets/sounds/catalog.json) on a source of its own,
// in the effects group or, with `music` set, the music group. What is heard is
// volume x group volume x master volume. Without an audio service it stays silent.

#include "engine/core/Component.h"
#include "engine/data/Refs.h"
#include "engine/services/AudioService.h"

namespace engine {

class AudioSource : public Component {
 public:
  /// The clip Play() starts; empty plays nothing.
  SoundRef clip;
  /// 0..1, taken when Play() starts the clip.
  float volume = 1.0f;
  /// Plays the clip again and again until stopped.
  bool loop = false;
  /// Plays when the component becomes enabled and active (scene load included).
  bool playOnAwake = false;
  /// In the music group (its own volume setting) instead of the effects group.
  bool music = false;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Plays `clip` from its start, stopping what this source was playing.
  void Play();
  /// Stops the clip; nothing happens if it is not playing.
  void Stop();
  /// True while the clip plays (a looping clip until stopped).
  bool isPlaying() const;
  /// The source in the audio service (0 until first played).
  SourceHandle source() const { return source_; }

 private:
  SourceHandle source_ = 0;
  AudioGroup group_ = AudioGroup::Effects;
};

}  // namespace engine
