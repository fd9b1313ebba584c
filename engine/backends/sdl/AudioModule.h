#pragma once
// The sound device, built as a module of its own that the application opens only when it
// plays sound: a silent run never loads the mixer.

#include <memory>
#include <string>

#include "engine/services/AudioService.h"

namespace engine {

/// The module's calls, one table.
struct AudioModule {
  /// Opens the device with the sounds of `soundsDir`.
  std::unique_ptr<AudioService> (*openAudio)(const std::string& soundsDir);
};

}  // namespace engine

/// The module's entry: its table.
extern "C" const engine::AudioModule* familyday_audio_module();
