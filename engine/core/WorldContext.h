#pragma once
// What a World is given by the layers above the runtime core when it is made. A World
// made without them still runs: components made in code then have no registered type,
// delayed calls of named operations log that they cannot be made, and nothing is
// committed at the end of a frame.

#include <functional>

namespace engine {

class ComponentTypes;

struct WorldContext {
  /// The component types (the registry), or nullptr.
  const ComponentTypes* types = nullptr;
  /// Runs last in every frame: the settings store commits the frame's writes.
  std::function<void()> commitFrame;
};

}  // namespace engine
