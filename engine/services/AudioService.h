#pragma once
// Audio as a service: clips loaded by asset name, sources that play one clip at a time.
//
// A source belongs to a group (effects or music). What a listener hears from a source
// is its play volume x its group's volume x the master volume, each 0..1; changing a
// group or the master volume changes sources already playing. Starting a source always
// plays its clip from the beginning and stops what that source was playing.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// A loaded clip; 0 is "no clip".
using ClipHandle = std::uint32_t;
/// A source; 0 is "no source".
using SourceHandle = std::uint32_t;

enum class AudioGroup { Effects, Music };

/// Main thread only.
class AudioService {
 public:
  virtual ~AudioService() = default;

  /// Loads `<sounds dir>/<name>.wav` once and returns its handle (the same handle for the
  /// same name, never 0). Fails with "audio: clip FILE is not loaded: REASON"; does not
  /// log (the caller does), and a later call tries again.
  virtual Result<ClipHandle> loadClip(std::string_view name) = 0;
  /// The name a clip was loaded by; empty for an unknown handle.
  virtual std::string clipName(ClipHandle clip) const = 0;

  /// A new source in `group`, silent until played.
  virtual SourceHandle createSource(AudioGroup group) = 0;
  /// Plays `clip` on `source` from its start at `volume` (0..1), looping if `loop`.
  /// Unknown handles are ignored.
  virtual void play(SourceHandle source, ClipHandle clip, float volume, bool loop) = 0;
  /// Stops the source; nothing happens if it is not playing.
  virtual void stop(SourceHandle source) = 0;
  /// True while the source plays (a looping clip until stopped).
  virtual bool isPlaying(SourceHandle source) const = 0;

  /// The global factor on every source, clamped to 0..1.
  virtual void setMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
  /// The factor on every source of `group`, clamped to 0..1.
  virtual void setGroupVolume(AudioGroup group, float volume) = 0;
  virtual float groupVolume(AudioGroup group) const = 0;
};

}  // namespace engine
