#pragma once
// Audio on SDL2_mixer: each source is a mixer channel, each clip a loaded chunk.
//
// Opening tries the system's audio driver, then SDL's "dummy" driver (which plays in
// real time into nothing), and with neither runs silent: clips still load as handles,
// sources never play, and one log line says so.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/AudioService.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio final : public AudioService {
 public:
  /// Opens the audio device; `soundsDir` holds the .wav clips.
  explicit SdlAudio(std::string soundsDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// The audio driver in use ("pulseaudio", "alsa", "dummy"...), empty when silent.
  const std::string& driver() const { return driver_; }

  Result<ClipHandle> loadClip(std::string_view name) override;
  std::string clipName(ClipHandle clip) const override;
  SourceHandle createSource(AudioGroup group) override;
  void play(SourceHandle source, ClipHandle clip, float volume, bool loop) override;
  void stop(SourceHandle source) override;
  bool isPlaying(SourceHandle source) const override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return master_; }
  void setGroupVolume(AudioGroup group, float volume) override;
  float groupVolume(AudioGroup group) const override;

 private:
  struct Clip {
    std::string name;
    Mix_Chunk* chunk = nullptr;
  };
  struct Source {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1.0f;
  };
  bool open();
  void applyVolume(std::size_t source);

  std::string dir_;
  std::string driver_;
  bool open_ = false;
  bool subsystem_ = false;
  std::vector<Clip> clips_;
  std::unordered_map<std::string, ClipHandle> byName_;
  // Source handle h is mixer channel h - 1.
  std::vector<Source> sources_;
  float master_ = 1.0f;
  std::array<float, 2> groups_{1.0f, 1.0f};
};

}  // namespace engine
