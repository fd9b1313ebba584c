// The Recast pipeline, in order: validate, rasterise walkable triangles and obstacle
// boxes, filter, compact, carve obstacle footprints, erode by the agent radius, build
// regions, contours and polygons, flag them, and hand them to Detour.

#include "engine/backends/recast/bake_navmesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/backends/recast/RecastContext.h"

namespace engine {
namespace {

// A grid larger than this (4096 x 4096 cells) is refused: a wrong unit or a stray vertex
// far away would otherwise take seconds and gigabytes.
constexpr double kMaxCells = 4096.0 * 4096.0;

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

BakedNavMesh failure(NavBakeStatus status, const NavBakeDef& def, const std::string& why) {
  BakedNavMesh out;
  out.status = status;
  out.message = "navigation: bake of '" + def.name + "': " + why;
  return out;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// An empty string when the definition is usable, else the reason.
std::string checkDef(const NavBakeDef& def) {
  if (!(def.cellSize > 0.0f) || !(def.cellHeight > 0.0f)) return "cell sizes must be > 0";
  if (!(def.agentHeight > 0.0f) || !(def.agentRadius >= 0.0f) || !(def.agentMaxClimb >= 0.0f))
    return "agent height must be > 0, radius and climb >= 0";
  if (!(def.agentMaxSlope >= 0.0f && def.agentMaxSlope <= 90.0f))
    return "agent slope must be 0..90 degrees";
  if (def.indices.size() % 3 != 0) return "index count is not a multiple of 3";
  for (uint32_t i : def.indices)
    if (i >= def.vertices.size()) return "index " + std::to_string(i) + " is out of range";
  for (glm::vec3 v : def.vertices)
    if (!finite(v)) return "a vertex is not a finite number";
  for (const NavObstacle& o : def.obstacles)
    if (!finite(o.centre) || !finite(o.halfExtents) || o.halfExtents.x <= 0.0f ||
        o.halfExtents.y <= 0.0f || o.halfExtents.z <= 0.0f)
      return "an obstacle box has a bad centre or a half extent <= 0";
  return {};
}

std::array<glm::vec3, 8> boxCorners(const NavObstacle& o) {
  std::array<glm::vec3, 8> c;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    c[static_cast<size_t>(i)] = o.centre + o.rotation * (s * o.halfExtents);
  }
  return c;
}

rcConfig makeConfig(const NavBakeDef& def) {
  rcConfig cfg{};
  cfg.cs = def.cellSize;
  cfg.ch = def.cellHeight;
  cfg.walkableSlopeAngle = def.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(def.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(def.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(def.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Islands smaller than about 1 m² (a table top, a box lid) are dropped.
  cfg.minRegionArea = static_cast<int>(1.0f / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(4.0f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  return cfg;
}

// World bounds of the walkable triangles, with headroom above the highest obstacle so
// that boxes standing on the floor are rasterised whole.
void computeBounds(const NavBakeDef& def, rcConfig& cfg) {
  rcCalcBounds(reinterpret_cast<const float*>(def.vertices.data()),
               static_cast<int>(def.vertices.size()), cfg.bmin, cfg.bmax);
  for (const NavObstacle& o : def.obstacles)
    for (glm::vec3 c : boxCorners(o)) cfg.bmax[1] = std::max(cfg.bmax[1], c.y);
  // A cell of margin round the sides keeps edge-on geometry (a lone wall) from giving
  // Recast a grid of zero width.
  cfg.bmin[0] -= cfg.cs;
  cfg.bmin[2] -= cfg.cs;
  cfg.bmax[0] += cfg.cs;
  cfg.bmax[2] += cfg.cs;
  cfg.bmin[1] -= def.agentMaxClimb;
  cfg.bmax[1] += def.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
}

bool rasterizeWalkable(RecastContext& ctx, const NavBakeDef& def, const rcConfig& cfg,
                       rcHeightfield& hf) {
  const std::vector<int> tris(def.indices.begin(), def.indices.end());
  const int ntris = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  const float* verts = reinterpret_cast<const float*>(def.vertices.data());
  const int nverts = static_cast<int>(def.vertices.size());
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris,
                          areas.data());
  return rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, hf,
                              cfg.walkableClimb);
}

// Obstacles go in as solid, non-walkable boxes: they block headroom and their tops are
// not floor.
bool rasterizeObstacles(RecastContext& ctx, const NavBakeDef& def, const rcConfig& cfg,
                        rcHeightfield& hf) {
  static constexpr int kFaces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6},
                                        {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},
                                        {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
  for (const NavObstacle& o : def.obstacles) {
    const std::array<glm::vec3, 8> c = boxCorners(o);
    for (const auto& f : kFaces)
      if (!rcRasterizeTriangle(&ctx, &c[static_cast<size_t>(f[0])].x,
                               &c[static_cast<size_t>(f[1])].x, &c[static_cast<size_t>(f[2])].x,
                               RC_NULL_AREA, hf, cfg.walkableClimb))
        return false;
  }
  return true;
}

// The convex outline of the box seen from above (monotone chain over its corners).
std::vector<float> footprint(const std::array<glm::vec3, 8>& corners) {
  std::vector<glm::vec3> pts(corners.begin(), corners.end());
  std::sort(pts.begin(), pts.end(),
            [](glm::vec3 a, glm::vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](glm::vec3 o, glm::vec3 a, glm::vec3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<glm::vec3> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  std::vector<float> out;
  for (size_t i = 0; i + 1 < k; ++i) out.insert(out.end(), {hull[i].x, hull[i].y, hull[i].z});
  return out;
}

// Floor under a box (within a head height below it) and the box's own top are carved,
// also where a box is too low to block headroom (a kerb, a rug-flat crate).
void carveObstacles(RecastContext& ctx, const NavBakeDef& def, rcCompactHeightfield& chf) {
  for (const NavObstacle& o : def.obstacles) {
    const std::array<glm::vec3, 8> c = boxCorners(o);
    float ymin = c[0].y, ymax = c[0].y;
    for (glm::vec3 p : c) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    const std::vector<float> outline = footprint(c);
    if (outline.size() < 9) continue;  // a box seen edge-on from above has no area
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3),
                         ymin - def.agentHeight, ymax + def.cellHeight, RC_NULL_AREA, chf);
  }
}

}  // namespace

BakedNavMesh bakeNavMesh(const NavBakeDef& def) {
  if (const std::string why = checkDef(def); !why.empty())
    return failure(NavBakeStatus::InvalidInput, def, why);
  if (def.indices.empty()) return failure(NavBakeStatus::NoMesh, def, "no walkable triangles");

  RecastContext ctx;
  rcConfig cfg = makeConfig(def);
  computeBounds(def, cfg);
  if (static_cast<double>(cfg.width) * cfg.height > kMaxCells)
    return failure(NavBakeStatus::InvalidInput, def,
                   "the area is too large for cell size " + std::to_string(cfg.cs) +
                       " (" + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                       " cells): raise cellSize");

  // --- Rasterise and filter.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                  cfg.ch) ||
      !rasterizeWalkable(ctx, def, cfg, *hf) || !rasterizeObstacles(ctx, def, cfg, *hf))
    return failure(NavBakeStatus::InvalidInput, def, "rasterising failed: " + ctx.firstError());
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  // --- Compact, carve, erode, partition.
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return failure(NavBakeStatus::InvalidInput, def, "compacting failed: " + ctx.firstError());
  hf.reset();
  carveObstacles(ctx, def, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
      !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return failure(NavBakeStatus::InvalidInput, def, "regions failed: " + ctx.firstError());

  // --- Contours and polygons.
  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!cset || !pmesh || !dmesh ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
      !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                             cfg.detailSampleMaxError, *dmesh))
    return failure(NavBakeStatus::InvalidInput, def,
                   "polygons failed (too large for one tile? raise cellSize): " +
                       ctx.firstError());
  if (pmesh->npolys == 0)
    return failure(NavBakeStatus::NoMesh, def, "nothing walkable is left after carving");

  // Detour's default filter rejects polygons without flags: give every walkable one ours.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkableFlag : 0;

  // --- Detour data.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = def.agentHeight;
  params.walkableRadius = def.agentRadius;
  params.walkableClimb = def.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size))
    return failure(NavBakeStatus::InvalidInput, def,
                   "Detour data failed (more than 65535 vertices? raise cellSize)");
  BakedNavMesh out;
  out.mesh.reset(dtAllocNavMesh());
  if (!out.mesh || dtStatusFailed(out.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // a tile that was not added is not owned by the mesh
    return failure(NavBakeStatus::InvalidInput, def, "Detour mesh init failed");
  }
  out.status = NavBakeStatus::Ok;
  out.polygons = pmesh->npolys;
  return out;
}

}  // namespace engine
