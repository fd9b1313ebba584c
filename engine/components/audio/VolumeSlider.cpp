/*
 * Copies a group's volume into a slider once at start, then watches the slider by polling and
 * passes changes back to the AudioSystem.
 */
#include "engine/components/audio/VolumeSlider.h"

#include "engine/components/audio/AudioSystem.h"
#include "engine/components/ui/Slider.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void VolumeSlider::start() {
  valid_ = group == "music" || group == "effects";
  if (!valid_) {
    log("VolumeSlider on " + object().path() + ": unknown group \"" + group +
        "\" (music or effects)");
    return;
  }
  Slider* s = object().get<Slider>();
  AudioSystem* sys = world().system<AudioSystem>();
  if (!s || !sys) return;
  // Maps the volume onto the slider's range: 0.5 on a slider from 0 to 10 gives 5.
  s->setValue(s->minValue +
              sys->groupVolume(group == "music" ? AudioGroup::Music : AudioGroup::Effects) *
                  (s->maxValue - s->minValue));
  // Reading the value back after setValue() keeps the first update() from taking the initial
  // position for a user's change and saving it.
  last_ = s->value;
}

void VolumeSlider::update() {
  Slider* s = object().get<Slider>();
  AudioSystem* sys = world().system<AudioSystem>();
  // The volume is set and saved only when the value differs from the last one seen, not every
  // frame.
  if (!valid_ || !s || !sys || s->value == last_) return;
  last_ = s->value;
  sys->setGroupVolume(group == "music" ? AudioGroup::Music : AudioGroup::Effects, s->normalized());
}

}  // namespace engine
