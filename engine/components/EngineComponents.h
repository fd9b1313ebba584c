#pragma once
// The table of the runtime's own component types (colliders, renderers, UI elements...).

namespace engine {
class Registry;

/// Registers every runtime component type with its fields and operations.
void registerEngineComponents(Registry& reg);

}  // namespace engine
