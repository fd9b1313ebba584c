#pragma once
// Starting the desktop's opener for an address.

#include <string>

#include "engine/core/Result.h"

namespace engine {

/// Runs `xdg-open address` found on PATH, with an argument vector (no shell), and
/// returns without waiting; a detached thread reaps the child so that none is left a
/// zombie. Fails with "device: cannot open 'ADDRESS': xdg-open: REASON" when the
/// program cannot be started. The address must already have passed addressRefusal.
Result<void> openWithXdgOpen(const std::string& address);

}  // namespace engine
