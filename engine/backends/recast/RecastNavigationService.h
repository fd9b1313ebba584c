#pragma once
// The Recast/Detour navigation backend. This header is the only part of the backend
// that others include; it brings in no Recast headers.

#include <filesystem>
#include <memory>

#include "engine/services/NavigationService.h"

namespace engine {

/// A navigation service that bakes with Recast, queries with Detour and moves agents
/// with DetourCrowd (one crowd per mesh, up to 128 agents each).
std::unique_ptr<NavigationService> makeRecastNavigation();

/// Keeps baked meshes in this folder, keyed by a hash of everything a bake reads, so a
/// scene whose geometry did not change loads its mesh instead of baking it again. Empty
/// (the default) bakes every time. A damaged or foreign cache file is ignored (baked
/// afresh and rewritten).
void setNavBakeCacheDir(std::filesystem::path dir);

}  // namespace engine
