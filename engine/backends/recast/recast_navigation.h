#pragma once
// The Recast/Detour navigation backend. This header is the only part of the backend
// that others include; it brings in no Recast headers.

#include <memory>

#include "engine/services/navigation.h"

namespace engine {

/// A navigation service that bakes with Recast, queries with Detour and moves agents
/// with DetourCrowd (one crowd per mesh, up to 128 agents each).
std::unique_ptr<NavigationService> makeRecastNavigation();

}  // namespace engine
