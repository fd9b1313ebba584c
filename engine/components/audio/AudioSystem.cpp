/*
 * Carries volume settings and the world's master volume to the audio service and recycles sources
 * by group. The constructor loads the stored percentages before joining the world; afterwards each
 * frame refreshes the master volume twice, at its beginning and after the late updates.
 */
#include "engine/components/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"

namespace engine {

namespace {
const char* keyOf(AudioGroup g) {
  return g == AudioGroup::Music ? AudioSystem::kMusicVolumeKey : AudioSystem::kEffectsVolumeKey;
}
size_t indexOf(AudioGroup g) { return g == AudioGroup::Music ? 1 : 0; }
}  // namespace

AudioSystem::AudioSystem(World& world, AudioService& audio, SettingsStore* settings)
    : System(SystemOrder::Audio), world_(world), audio_(audio), settings_(settings) {
  for (AudioGroup g : {AudioGroup::Effects, AudioGroup::Music}) {
    // A stored 150 is clamped to 100 and becomes 1.0; a missing settings store also gives 1.0.
    const int percent = settings_ ? settings_->getInt(keyOf(g), 100) : 100;
    audio_.setGroupVolume(g, static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
  }
  // Starting from the current time keeps the first beginFrame() from reporting all the time that
  // passed before this system existed.
  lastTime_ = world_.time().unscaledTime;
  applyMaster();
  world_.addSystem(this);
}

AudioSystem::~AudioSystem() { world_.removeSystem(this); }

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  audio_.setGroupVolume(group, volume);
  // The store holds whole percents, so 0.256 plays as 0.256 now but is saved as 26 and comes back
  // as 0.26.
  if (settings_)
    settings_->setInt(keyOf(group), static_cast<int32_t>(std::lround(volume * 100.0f)));
}

float AudioSystem::groupVolume(AudioGroup group) const { return audio_.groupVolume(group); }

void AudioSystem::setMuted(bool muted) {
  muted_ = muted;
  applyMaster();
}

SourceHandle AudioSystem::acquire(AudioGroup group) {
  auto& pool = free_[indexOf(group)];
  if (pool.empty()) return audio_.createSource(group);
  SourceHandle s = pool.back();
  pool.pop_back();
  return s;
}

void AudioSystem::release(SourceHandle source, AudioGroup group) {
  if (!source) return;
  audio_.stop(source);
  // The caller must give up its handle after this call: releasing it twice would let two later
  // acquire() calls share one source.
  free_[indexOf(group)].push_back(source);
}

void AudioSystem::applyMaster() {
  audio_.setMasterVolume(muted_ ? 0.0f : world_.time().masterVolume);
}

void AudioSystem::beginFrame() {
  const double now = world_.time().unscaledTime;
  // The clock never receives a negative step, even if the world's time goes back.
  if (clock_) clock_(std::max(0.0, now - lastTime_));
  lastTime_ = now;
  applyMaster();
}

// Applies a master volume changed by this frame's updates without waiting for the next frame.
void AudioSystem::afterLateUpdate() { applyMaster(); }

}  // namespace engine
