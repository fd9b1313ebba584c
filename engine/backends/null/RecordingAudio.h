#pragma once
// Audio that plays nothing and records every call, for headless runs and tests.
//
// Time is the caller's: advance() moves it, and a clip that does not loop stops when
// its length has passed. Lengths come from the .wav headers when a sounds folder is
// given; without one any name loads, with a length of 1 second.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/AudioService.h"

namespace engine {

/// One recorded call.
struct AudioCall {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  SourceHandle source = 0;
  AudioGroup group = AudioGroup::Effects;
  /// The clip's name (Play), or the clip that was playing (Stop; empty if none was).
  std::string clip;
  /// The volume asked for (Play), 0..1.
  float volume = 0.0f;
  bool loop = false;
};

class RecordingAudio final : public AudioService {
 public:
  /// `soundsDir` empty: any clip name loads. Otherwise clips must exist there as .wav.
  explicit RecordingAudio(std::string soundsDir = {});

  /// Moves time forward by `seconds` (>= 0); clips that reach their end stop playing.
  void advance(double seconds);
  /// Every play and stop so far, in order.
  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  /// The clip name a source plays now; empty when it is silent.
  std::string playingClip(SourceHandle source) const;
  /// What a listener would hear from the source now: volume x group x master, 0..1.
  float effectiveVolume(SourceHandle source) const;
  /// Length of a loaded clip in seconds; 0 for an unknown handle.
  double clipLength(ClipHandle clip) const;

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
    double length = 1.0;
  };
  struct Source {
    AudioGroup group = AudioGroup::Effects;
    ClipHandle clip = 0;
    float volume = 0.0f;
    bool loop = false;
    bool playing = false;
    // Seconds left of a clip that does not loop.
    double remaining = 0.0;
  };
  bool valid(SourceHandle s) const { return s >= 1 && s <= sources_.size(); }

  std::string dir_;
  std::vector<Clip> clips_;
  std::unordered_map<std::string, ClipHandle> byName_;
  std::vector<Source> sources_;
  std::vector<AudioCall> calls_;
  float master_ = 1.0f;
  std::array<float, 2> groups_{1.0f, 1.0f};
};

}  // namespace engine
