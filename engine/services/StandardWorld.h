#pragma once
// The context of a World of the game: the registry's component types, and the settings
// store of the services table committing each frame's writes at the end of the frame.

#include "engine/core/WorldContext.h"

namespace engine {

/// The context a game World (and a test's or a tool's) is made with.
WorldContext standardWorldContext();

}  // namespace engine
