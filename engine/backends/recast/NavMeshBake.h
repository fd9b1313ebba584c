#pragma once
// The bake pipeline: triangle soup + obstacle boxes -> a tiled Detour mesh.

#include <memory>
#include <string>

#include "engine/backends/recast/RecastHeaders.h"
#include "engine/services/NavigationService.h"

namespace engine {

/// The polygon flag every walkable polygon carries; queries include only this flag.
inline constexpr unsigned short kNavWalkableFlag = 0x01;

struct DtNavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using DtNavMeshPtr = std::unique_ptr<dtNavMesh, DtNavMeshDeleter>;

/// What a bake produced: a mesh when status is Ok, else a reason in `message`.
struct BakedNavMesh {
  NavBakeStatus status = NavBakeStatus::NoMesh;
  DtNavMeshPtr mesh;
  int polygons = 0;
  std::string message;
};

/// Runs the Recast pipeline per tile (tiles in parallel, on up to 8 threads) and builds
/// the Detour mesh from the tiles. Never throws. Same input, same mesh.
BakedNavMesh bakeNavMesh(const NavBakeDef& def);

}  // namespace engine
