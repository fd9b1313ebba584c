#pragma once
// The bake pipeline: triangle soup + obstacle boxes -> one Detour tile.

#include <memory>
#include <string>

#include "engine/backends/recast/recast_headers.h"
#include "engine/services/navigation.h"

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

/// Runs the whole Recast pipeline and builds a single-tile Detour mesh. Never throws.
BakedNavMesh bakeNavMesh(const NavBakeDef& def);

}  // namespace engine
