#pragma once
// Keeps the audio service in step with the game: the master volume (the world's
// time().masterVolume) applied to every source each frame, the music and effects volumes
// read from and saved to the settings store, a mute while the window is away, and a
// pool of sources that AudioSource components share across scene loads.
//
// Stored keys (integers, percent 0..100, default 100): "fd.musicVolume",
// "fd.effectsVolume".

#include <array>
#include <functional>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/AudioService.h"

namespace engine {

class World;
class SettingsStore;

class AudioSystem : public System {
 public:
  static constexpr const char* kMusicVolumeKey = "fd.musicVolume";
  static constexpr const char* kEffectsVolumeKey = "fd.effectsVolume";

  /// Drives `audio` (must outlive this); reads the group volumes from `settings` (may be
  /// null: full volume, nothing saved). Adds itself to `world`.
  AudioSystem(World& world, AudioService& audio, SettingsStore* settings);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Sets a group's volume (0..1, clamped) and saves it in the settings store.
  void setGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const;
  /// Silences everything without touching the game's master volume (window unfocused).
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  /// Called each frame with the real seconds since the last one (a recording backend's clock).
  void setClock(std::function<void(double)> advance) { clock_ = std::move(advance); }

  /// A source of `group`, reused when one was released.
  SourceHandle acquire(AudioGroup group);
  /// Stops a source and keeps it for reuse.
  void release(SourceHandle source, AudioGroup group);

  void beginFrame() override;
  void afterLateUpdate() override;

 private:
  void applyMaster();

  World& world_;
  AudioService& audio_;
  SettingsStore* settings_;
  bool muted_ = false;
  double lastTime_ = 0.0;
  std::function<void(double)> clock_;
  std::array<std::vector<SourceHandle>, 2> free_;
};

}  // namespace engine
