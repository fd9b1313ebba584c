#pragma once
// Starting the desktop's opener for an address.

#include <string>

namespace engine {

/// Runs `xdg-open address` found on PATH, with an argument vector (no shell), and
/// returns without waiting; a detached thread reaps the child so that none is left a
/// zombie. Returns false, with one log line, when the program cannot be started.
/// The address must already have passed addressRefusal.
bool openWithXdgOpen(const std::string& address);

}  // namespace engine
