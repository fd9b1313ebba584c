#pragma once
// The registry table of the sound types.

namespace engine {
class Registry;
/// Registers AudioSource and VolumeSlider.
void registerAudioComponents(Registry& reg);
}  // namespace engine
