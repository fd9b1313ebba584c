/*
 * Exposes the SDL_mixer audio backend through an unmangled C entry point returning a static table
 * whose function constructs an SdlAudio.
 */
#include "engine/backends/sdl/AudioModule.h"

#include "engine/backends/sdl/SdlAudio.h"

namespace {

std::unique_ptr<engine::AudioService> openAudio(const std::string& soundsDir) {
  return std::make_unique<engine::SdlAudio>(soundsDir);
}

const engine::AudioModule kModule{.openAudio = openAudio};

}  // namespace

extern "C" const engine::AudioModule* familyday_audio_module() { return &kModule; }
