/*
 * Plays a clip through a source obtained on the first Play() and kept for later ones. Disabling
 * stops the sound but keeps the source; destruction hands it back to the AudioSystem's pool.
 */
#include "engine/components/audio/AudioSource.h"

#include "engine/components/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

void AudioSource::onEnable() {
  if (playOnAwake) Play();
}

void AudioSource::onDisable() { Stop(); }

void AudioSource::onDestroy() {
  // Sources are few (SDL mixes a fixed set of channels): give this one back.
  if (source_)
    if (AudioSystem* sys = world().system<AudioSystem>()) sys->release(source_, group_);
  // Zero marks that no source is held, so a later Stop() cannot touch one that now belongs to
  // another component.
  source_ = 0;
}

void AudioSource::Play() {
  AudioService* audio = services().audio;
  if (!audio) return;
  const AudioGroup wanted = music ? AudioGroup::Music : AudioGroup::Effects;
  // If music was toggled since the last Play(), the source goes back under group_, the group it
  // was acquired for, and not under the new one; otherwise it would land in the wrong pool.
  if (source_ && group_ != wanted) {
    audio->stop(source_);
    if (AudioSystem* sys = world().system<AudioSystem>()) sys->release(source_, group_);
    source_ = 0;
  }
  if (!source_) {
    group_ = wanted;
    AudioSystem* sys = world().system<AudioSystem>();
    // Without an AudioSystem the source comes straight from the service.
    source_ = sys ? sys->acquire(group_) : audio->createSource(group_);
  }
  if (clip.empty()) {
    audio->stop(source_);
    return;
  }
  Result<ClipHandle> loaded = audio->loadClip(clip.name);
  if (!loaded) {
    log(loaded.error().message);
    return;
  }
  audio->play(source_, *loaded, volume, loop);
}

void AudioSource::Stop() {
  if (AudioService* audio = services().audio; audio && source_) audio->stop(source_);
}

bool AudioSource::isPlaying() const {
  AudioService* audio = services().audio;
  return audio && source_ && audio->isPlaying(source_);
}

}  // namespace engine
