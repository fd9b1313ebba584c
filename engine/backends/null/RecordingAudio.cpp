/*
 * Keeps a purely in-memory model of clips and sources, so playback can be followed without any
 * sound. Loading and creating hand out 1-based handles into vectors that only grow, and play and
 * stop change a source's state and append to one shared call log. Time moves only through
 * advance(), which ends clips that do not loop. Volumes are combined when asked for, so a master
 * or group change reaches sources already playing.
 */
#include "engine/backends/null/RecordingAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::size_t groupIndex(AudioGroup g) { return g == AudioGroup::Music ? 1 : 0; }

// Assembles the bytes low first, whatever the machine's own byte order: 44 AC 00 00 in hex gives
// 44100.
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Length in seconds of a PCM .wav file, or the reason it has none.
Result<double> wavLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("the file cannot be read");
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return fail("not a RIFF/WAVE file");
  }
  std::uint32_t bytesPerSecond = 0;
  unsigned char header[8];
  // Walks the chunks, each an 8-byte header (tag, then size) and its body. Unknown chunks are
  // skipped, so extra metadata before the samples does no harm.
  while (in.read(reinterpret_cast<char*>(header), 8)) {
    const std::uint32_t size = le32(header + 4);
    if (std::memcmp(header, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      in.read(reinterpret_cast<char*>(fmt), 16);
      bytesPerSecond = le32(fmt + 8);
      // The first 16 bytes are already read, so only the rest is skipped, plus the pad byte that
      // follows an odd-sized chunk: a size of 18 skips 2.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(header, "data", 4) == 0) {
      // Samples ahead of a format chunk, or a byte rate of 0, give no length; this also keeps the
      // division below from dividing by zero.
      if (bytesPerSecond == 0) break;
      // For example, 176400 bytes at 88200 bytes per second last 2.0 seconds.
      return static_cast<double>(size) / bytesPerSecond;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return fail("no format or data chunk");
}

}  // namespace

RecordingAudio::RecordingAudio(std::string soundsDir) : dir_(std::move(soundsDir)) {}

Result<ClipHandle> RecordingAudio::loadClip(std::string_view name) {
  const std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  Clip clip{key, 1.0};
  if (!dir_.empty()) {
    const std::string path = dir_ + "/" + key + ".wav";
    const Result<double> length = wavLength(path);
    // Returns before anything is stored, so a failed name uses up no handle and a later call tries
    // the file again.
    if (!length) return fail("audio: clip " + path + " is not loaded: " + length.error().message);
    clip.length = *length;
  }
  clips_.push_back(clip);
  // Taken after the push, so the first clip gets 1 and sits at index 0; 0 stays free to mean no
  // clip.
  const auto h = static_cast<ClipHandle>(clips_.size());
  byName_.emplace(key, h);
  return h;
}

std::string RecordingAudio::clipName(ClipHandle clip) const {
  return clip >= 1 && clip <= clips_.size() ? clips_[clip - 1].name : std::string();
}

double RecordingAudio::clipLength(ClipHandle clip) const {
  return clip >= 1 && clip <= clips_.size() ? clips_[clip - 1].length : 0.0;
}

SourceHandle RecordingAudio::createSource(AudioGroup group) {
  sources_.push_back({.group = group});
  return static_cast<SourceHandle>(sources_.size());
}

void RecordingAudio::play(SourceHandle source, ClipHandle clip, float volume, bool loop) {
  if (!valid(source) || clip < 1 || clip > clips_.size()) return;
  Source& s = sources_[source - 1];
  // Replaces all state but the group, so a source that is already playing restarts from the
  // beginning, with no Stop recorded.
  s = {.group = s.group,
       .clip = clip,
       .volume = std::clamp(volume, 0.0f, 1.0f),
       .loop = loop,
       .playing = true,
       .remaining = clips_[clip - 1].length};
  calls_.push_back({AudioCall::Kind::Play, source, s.group, clips_[clip - 1].name, s.volume, loop});
}

void RecordingAudio::stop(SourceHandle source) {
  if (!valid(source)) return;
  Source& s = sources_[source - 1];
  // Recorded before the flag is cleared, since the flag decides whether there is a clip name to
  // log.
  calls_.push_back({AudioCall::Kind::Stop, source, s.group,
                    s.playing ? clips_[s.clip - 1].name : "", 0.0f, false});
  s.playing = false;
}

bool RecordingAudio::isPlaying(SourceHandle source) const {
  return valid(source) && sources_[source - 1].playing;
}

std::string RecordingAudio::playingClip(SourceHandle source) const {
  return isPlaying(source) ? clips_[sources_[source - 1].clip - 1].name : std::string();
}

float RecordingAudio::effectiveVolume(SourceHandle source) const {
  if (!isPlaying(source)) return 0.0f;
  const Source& s = sources_[source - 1];
  return s.volume * groups_[groupIndex(s.group)] * master_;
}

void RecordingAudio::advance(double seconds) {
  for (Source& s : sources_) {
    if (!s.playing || s.loop) continue;
    // A negative step counts as 0, so time never runs back. A 1-second clip advanced by 0.75 has
    // 0.25 left and ends on the next such step, without a Stop in the log.
    s.remaining -= std::max(seconds, 0.0);
    if (s.remaining <= 0.0) s.playing = false;
  }
}

void RecordingAudio::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void RecordingAudio::setGroupVolume(AudioGroup group, float volume) {
  groups_[groupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float RecordingAudio::groupVolume(AudioGroup group) const { return groups_[groupIndex(group)]; }

}  // namespace engine
