#pragma once
// Game time. Everything the game waits for counts game time; the time scale stops it.

#include <cstdint>

namespace engine {

struct Time {
  /// Global time scale: 0 stops game time, 1 runs it.
  float timeScale = 1.0f;
  /// Game seconds elapsed in this frame: min(real delta, maxDelta) * timeScale.
  float deltaTime = 0.0f;
  /// Game seconds since the run started.
  double time = 0.0;
  /// Real seconds since the run started (UI hover, audio; never for game waits).
  double unscaledTime = 0.0;
  /// The fixed step, seconds of game time.
  float fixedDeltaTime = 0.02f;
  /// A real frame delta is clamped to this before scaling.
  float maxDelta = 0.333f;
  /// Frames begun since the run started (the first frame is 1).
  uint64_t frameCount = 0;
  /// Master volume 0..1, applied to every audio source.
  float masterVolume = 1.0f;
  /// Game time not yet consumed by fixed steps.
  double accumulator = 0.0;
};

}  // namespace engine
