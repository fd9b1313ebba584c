/*
 * Adds the two sound component types to the registry under their text names.
 */
#include "engine/components/audio/AudioComponents.h"

#include "engine/components/audio/AudioSource.h"
#include "engine/components/audio/VolumeSlider.h"
#include "engine/data/Registry.h"

namespace engine {

void registerAudioComponents(Registry& reg) {
  // Play and Stop are registered as operations callable by name; isPlaying is not. The source
  // handle and its group are run-time state and stay out of the table.
  reg.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("music", &AudioSource::music)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop);
  reg.add<VolumeSlider>("VolumeSlider").field("group", &VolumeSlider::group);
}

}  // namespace engine
