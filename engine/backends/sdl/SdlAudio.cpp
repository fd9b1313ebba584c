/*
 * Plays named .wav clips through SDL2_mixer behind one-based integer handles, with loudness the
 * product of source, group and master levels. Handles index vectors that only grow, so they stay
 * valid for the object's life. The constructor settles once whether a device is open; after that
 * open_ guards the mixer calls, while handles and volumes are still recorded in silence. A clip
 * must be loaded and a source created before play() accepts them.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::size_t groupIndex(AudioGroup g) { return g == AudioGroup::Music ? 1 : 0; }

bool openMixer() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

}  // namespace

SdlAudio::SdlAudio(std::string soundsDir) : dir_(std::move(soundsDir)) {
  open_ = open();
  if (!open_) {
    log("audio: no audio device, running silent");
    return;
  }
  driver_ = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "";
  log("audio: opened with the " + driver_ + " driver");
}

bool SdlAudio::open() {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_ && openMixer()) return true;
  // No device (a server, a container): the dummy driver plays into nothing in real time,
  // so the game's timing of sounds stays the same. It needs a fresh audio subsystem.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // Quits only if the first init succeeded, since SDL counts init and quit calls; subsystem_ then
  // holds the second result for the destructor to balance.
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return subsystem_ && openMixer();
}

SdlAudio::~SdlAudio() {
  if (open_) {
    // Channels stop before their chunks are freed, and chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (Clip& c : clips_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<ClipHandle> SdlAudio::loadClip(std::string_view name) {
  const std::string key(name);
  // A repeated name returns its first handle. Failures are not remembered, so a later call tries
  // the file again.
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const std::string path = dir_ + "/" + key + ".wav";
  if (open_) {
    chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return fail("audio: clip " + path + " is not loaded: " + Mix_GetError());
  } else if (SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb")) {
    // Silent: the clip is never played, but a missing file is still reported.
    SDL_RWclose(probe);
  } else {
    return fail("audio: clip " + path + " is not loaded: the file cannot be read");
  }
  clips_.push_back({key, chunk});
  // Taken after the push, so the first clip gets handle 1 and 0 never names a clip.
  const auto h = static_cast<ClipHandle>(clips_.size());
  byName_.emplace(key, h);
  return h;
}

std::string SdlAudio::clipName(ClipHandle clip) const {
  return clip >= 1 && clip <= clips_.size() ? clips_[clip - 1].name : std::string();
}

SourceHandle SdlAudio::createSource(AudioGroup group) {
  sources_.push_back({group, 1.0f});
  // The channel count follows the source count, which gives the new source its own channel.
  if (open_) Mix_AllocateChannels(static_cast<int>(sources_.size()));
  return static_cast<SourceHandle>(sources_.size());
}

void SdlAudio::applyVolume(std::size_t i) {
  const Source& s = sources_[i];
  // Takes a zero-based channel index, not a handle. Source 0.5, group 0.5 and master 1 give 0.25,
  // or 32 of the mixer's 128 steps.
  const float v = std::clamp(s.volume, 0.0f, 1.0f) * groups_[groupIndex(s.group)] * master_;
  Mix_Volume(static_cast<int>(i), static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudio::play(SourceHandle source, ClipHandle clip, float volume, bool loop) {
  if (source < 1 || source > sources_.size() || clip < 1 || clip > clips_.size()) return;
  const std::size_t i = source - 1;
  sources_[i].volume = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  const int channel = static_cast<int>(i);
  // Halting first keeps the old clip from being heard at the new clip's volume.
  Mix_HaltChannel(channel);
  applyVolume(i);
  // A loop count of -1 repeats until halted; 0 plays once.
  if (Mix_PlayChannel(channel, clips_[clip - 1].chunk, loop ? -1 : 0) < 0) {
    log("audio: clip " + clips_[clip - 1].name + " does not play: " + Mix_GetError());
  }
}

void SdlAudio::stop(SourceHandle source) {
  if (open_ && source >= 1 && source <= sources_.size())
    Mix_HaltChannel(static_cast<int>(source - 1));
}

bool SdlAudio::isPlaying(SourceHandle source) const {
  return open_ && source >= 1 && source <= sources_.size() &&
         Mix_Playing(static_cast<int>(source - 1)) != 0;
}

void SdlAudio::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) {
    for (std::size_t i = 0; i < sources_.size(); ++i) applyVolume(i);
  }
}

void SdlAudio::setGroupVolume(AudioGroup group, float volume) {
  groups_[groupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
  if (open_) {
    for (std::size_t i = 0; i < sources_.size(); ++i) applyVolume(i);
  }
}

float SdlAudio::groupVolume(AudioGroup group) const { return groups_[groupIndex(group)]; }

}  // namespace engine
