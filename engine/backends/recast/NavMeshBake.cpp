// The Recast pipeline, in order: validate, rasterise walkable triangles and obstacle
// boxes, filter, compact, carve obstacle footprints, erode by the agent radius, build
// regions, contours and polygons, flag them, and hand them to Detour.

#include "engine/backends/recast/NavMeshBake.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <glm/common.hpp>

#include "engine/backends/recast/RecastContext.h"
#include "engine/backends/recast/RecastNavigationService.h"

namespace engine {
namespace {

// A grid larger than this (4096 x 4096 cells) is refused: a wrong unit or a stray vertex
// far away would otherwise take seconds and gigabytes.
constexpr double kMaxCells = 4096.0 * 4096.0;
// Cells along a tile's side. Tiles bake in parallel; at 0.15 m a tile is 9.6 m across.
constexpr int kTileCells = 64;
// Polygon references are 32 bits: 10 for the salt, the rest split between tile and
// polygon indices.
constexpr int kTileAndPolyBits = 22;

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

glm::vec3 cornersMin(const std::array<glm::vec3, 8>& c) {
  glm::vec3 m = c[0];
  for (glm::vec3 p : c) m = glm::min(m, p);
  return m;
}

glm::vec3 cornersMax(const std::array<glm::vec3, 8>& c) {
  glm::vec3 m = c[0];
  for (glm::vec3 p : c) m = glm::max(m, p);
  return m;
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
  cfg.tileSize = kTileCells;
  // Cells past each tile edge, so erosion and regions see their neighbours' ground.
  cfg.borderSize = cfg.walkableRadius + 3;
  return cfg;
}

// World bounds of the walkable triangles, with headroom above the highest obstacle so
// that boxes standing on the floor are rasterised whole.
void computeBounds(const NavBakeDef& def, rcConfig& cfg) {
  rcCalcBounds(reinterpret_cast<const float*>(def.vertices.data()),
               static_cast<int>(def.vertices.size()), cfg.bmin, cfg.bmax);
  for (const NavObstacle& o : def.obstacles)
    for (glm::vec3 c : boxCorners(o)) cfg.bmax[1] = std::max(cfg.bmax[1], c.y);
  cfg.bmin[1] -= def.agentMaxClimb;
  cfg.bmax[1] += def.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
}

// The configuration of tile (tx, tz): its bounds grown by the border on every side.
rcConfig tileConfig(const rcConfig& whole, int tx, int tz) {
  rcConfig cfg = whole;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = whole.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[2] = whole.bmin[2] + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = whole.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[2] = whole.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  return cfg;
}

bool overlapsXZ(const float* bmin, const float* bmax, glm::vec3 lo, glm::vec3 hi) {
  return lo.x <= bmax[0] && hi.x >= bmin[0] && lo.z <= bmax[2] && hi.z >= bmin[2];
}

// The triangles of the soup that reach into the tile's bounds.
std::vector<int> trianglesIn(const NavBakeDef& def, const rcConfig& cfg) {
  std::vector<int> tris;
  for (size_t t = 0; t + 2 < def.indices.size(); t += 3) {
    const glm::vec3 a = def.vertices[def.indices[t]], b = def.vertices[def.indices[t + 1]],
                    c = def.vertices[def.indices[t + 2]];
    if (overlapsXZ(cfg.bmin, cfg.bmax, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))))
      tris.insert(tris.end(),
                  {static_cast<int>(def.indices[t]), static_cast<int>(def.indices[t + 1]),
                   static_cast<int>(def.indices[t + 2])});
  }
  return tris;
}

bool rasterizeWalkable(RecastContext& ctx, const NavBakeDef& def, const rcConfig& cfg,
                       rcHeightfield& hf) {
  const std::vector<int> tris = trianglesIn(def, cfg);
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
    if (!overlapsXZ(cfg.bmin, cfg.bmax, cornersMin(c), cornersMax(c))) continue;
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
    const float ymin = cornersMin(c).y, ymax = cornersMax(c).y;
    if (!overlapsXZ(chf.bmin, chf.bmax, cornersMin(c), cornersMax(c))) continue;
    const std::vector<float> outline = footprint(c);
    if (outline.size() < 9) continue;  // a box seen edge-on from above has no area
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3),
                         ymin - def.agentHeight, ymax + def.cellHeight, RC_NULL_AREA, chf);
  }
}

// One tile's Detour data, or why there is none.
struct TileResult {
  unsigned char* data = nullptr;  ///< dtAlloc'ed; the mesh takes it over
  int size = 0;
  int polygons = 0;
  std::string error;  ///< a failure of the pipeline (an empty tile is not one)
};

// The Recast pipeline for one tile, in order.
TileResult bakeTile(const NavBakeDef& def, const rcConfig& whole, int tx, int tz) {
  TileResult out;
  RecastContext ctx;
  const rcConfig cfg = tileConfig(whole, tx, tz);

  // --- Rasterise and filter.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rasterizeWalkable(ctx, def, cfg, *hf) || !rasterizeObstacles(ctx, def, cfg, *hf)) {
    out.error = "rasterising failed: " + ctx.firstError();
    return out;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  // --- Compact, carve, erode, partition.
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    out.error = "compacting failed: " + ctx.firstError();
    return out;
  }
  hf.reset();
  if (chf->spanCount == 0) return out;  // nothing in this tile
  carveObstacles(ctx, def, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.error = "regions failed: " + ctx.firstError();
    return out;
  }

  // --- Contours and polygons.
  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!cset || !pmesh || !dmesh ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    out.error = "contours failed: " + ctx.firstError();
    return out;
  }
  if (cset->nconts == 0) return out;
  if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *dmesh)) {
    out.error = "polygons failed: " + ctx.firstError();
    return out;
  }
  if (pmesh->npolys == 0) return out;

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
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    out.error = "Detour tile data failed";
    return out;
  }
  out.polygons = pmesh->npolys;
  return out;
}

// Bakes every tile, spread over a few threads. Each tile is independent, so the
// result does not depend on the thread count or order.
std::vector<TileResult> bakeTiles(const NavBakeDef& def, const rcConfig& whole, int tilesX,
                                  int tilesZ) {
  const int count = tilesX * tilesZ;
  std::vector<TileResult> tiles(static_cast<size_t>(count));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < count; i = next++)
      tiles[static_cast<size_t>(i)] = bakeTile(def, whole, i % tilesX, i / tilesX);
  };
  const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(count, 8));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return tiles;
}

// --- the bake cache ------------------------------------------------------------

std::filesystem::path& cacheDir() {
  static std::filesystem::path dir;
  return dir;
}

// FNV-1a over everything the tiles depend on.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};

std::string cacheKey(const NavBakeDef& def) {
  Hasher k;
  const uint32_t format = 1;  // bump when the pipeline or the file layout changes
  k.value(format);
  k.value(kTileCells);
  k.value(def.vertices.size());
  k.bytes(def.vertices.data(), def.vertices.size_bytes());
  k.value(def.indices.size());
  k.bytes(def.indices.data(), def.indices.size_bytes());
  k.value(def.obstacles.size());
  for (const NavObstacle& o : def.obstacles) {
    k.value(o.centre);
    k.value(o.halfExtents);
    k.value(o.rotation);
  }
  for (float f : {def.agentRadius, def.agentHeight, def.agentMaxClimb, def.agentMaxSlope,
                  def.cellSize, def.cellHeight})
    k.value(f);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navtiles", static_cast<unsigned long long>(k.h));
  return name;
}

constexpr char kCacheMagic[8] = {'F', 'D', 'N', 'A', 'V', 'T', '1', '\n'};

// Reads the tiles of an earlier bake; false (nothing allocated) when absent or unfit.
bool loadCachedTiles(const std::filesystem::path& file, size_t count,
                     std::vector<TileResult>& tiles) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char magic[8];
  uint64_t n = 0;
  if (!in.read(magic, 8) || std::memcmp(magic, kCacheMagic, 8) != 0 ||
      !in.read(reinterpret_cast<char*>(&n), 8) || n != count)
    return false;
  std::vector<TileResult> out(count);
  auto drop = [&] {
    for (TileResult& t : out) dtFree(t.data);
    return false;
  };
  for (TileResult& t : out) {
    int32_t size = 0, polys = 0;
    if (!in.read(reinterpret_cast<char*>(&size), 4) ||
        !in.read(reinterpret_cast<char*>(&polys), 4) || size < 0 || size > (64 << 20) || polys < 0)
      return drop();
    t.size = size;
    t.polygons = polys;
    if (size == 0) continue;
    t.data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
    if (!t.data || !in.read(reinterpret_cast<char*>(t.data), size)) return drop();
  }
  tiles = std::move(out);
  return true;
}

// Writes the tiles beside under a temporary name, then renames: readers never see half a file.
void saveCachedTiles(const std::filesystem::path& file, const std::vector<TileResult>& tiles) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path tmp = file;
  tmp += ".tmp" + std::to_string(static_cast<long>(::getpid()));
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    uint64_t n = tiles.size();
    out.write(kCacheMagic, 8);
    out.write(reinterpret_cast<const char*>(&n), 8);
    for (const TileResult& t : tiles) {
      int32_t size = t.data ? t.size : 0, polys = t.polygons;
      out.write(reinterpret_cast<const char*>(&size), 4);
      out.write(reinterpret_cast<const char*>(&polys), 4);
      if (size) out.write(reinterpret_cast<const char*>(t.data), size);
    }
    if (!out) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
}

int bitsFor(int n) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  return bits;
}

}  // namespace

void setNavBakeCacheDir(std::filesystem::path dir) { cacheDir() = std::move(dir); }

BakedNavMesh bakeNavMesh(const NavBakeDef& def) {
  if (const std::string why = checkDef(def); !why.empty())
    return failure(NavBakeStatus::InvalidInput, def, why);
  if (def.indices.empty()) return failure(NavBakeStatus::NoMesh, def, "no walkable triangles");

  rcConfig whole = makeConfig(def);
  computeBounds(def, whole);
  if (static_cast<double>(whole.width) * whole.height > kMaxCells)
    return failure(NavBakeStatus::InvalidInput, def,
                   "the area is too large for cell size " + std::to_string(whole.cs) + " (" +
                       std::to_string(whole.width) + " x " + std::to_string(whole.height) +
                       " cells): raise cellSize");
  const int tilesX = std::max(1, (whole.width + kTileCells - 1) / kTileCells);
  const int tilesZ = std::max(1, (whole.height + kTileCells - 1) / kTileCells);
  const int tileBits = bitsFor(tilesX * tilesZ);

  std::vector<TileResult> tiles;
  const std::filesystem::path cached =
      cacheDir().empty() ? std::filesystem::path() : cacheDir() / cacheKey(def);
  const bool fromCache =
      !cached.empty() &&
      loadCachedTiles(cached, static_cast<size_t>(tilesX) * static_cast<size_t>(tilesZ), tiles);
  if (!fromCache) tiles = bakeTiles(def, whole, tilesX, tilesZ);
  std::string error;
  int polygons = 0, maxTilePolys = 0;
  for (const TileResult& t : tiles) {
    if (error.empty()) error = t.error;
    polygons += t.polygons;
    maxTilePolys = std::max(maxTilePolys, t.polygons);
  }
  auto freeAll = [&] {
    for (TileResult& t : tiles) dtFree(t.data);
  };
  if (!error.empty() || bitsFor(maxTilePolys) + tileBits > kTileAndPolyBits) {
    freeAll();
    return failure(NavBakeStatus::InvalidInput, def,
                   error.empty() ? "too many polygons per tile: raise cellSize" : error);
  }
  if (polygons == 0) {
    freeAll();
    return failure(NavBakeStatus::NoMesh, def, "nothing walkable is left after carving");
  }
  if (!fromCache && !cached.empty()) saveCachedTiles(cached, tiles);

  dtNavMeshParams params{};
  rcVcopy(params.orig, whole.bmin);
  params.tileWidth = static_cast<float>(kTileCells) * whole.cs;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kTileAndPolyBits - tileBits);
  BakedNavMesh out;
  out.mesh.reset(dtAllocNavMesh());
  if (!out.mesh || dtStatusFailed(out.mesh->init(&params))) {
    freeAll();
    return failure(NavBakeStatus::InvalidInput, def, "Detour mesh init failed");
  }
  for (TileResult& t : tiles) {
    if (!t.data) continue;
    if (dtStatusFailed(out.mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(t.data);  // a tile that was not added is not owned by the mesh
      out.mesh.reset();
    }
    t.data = nullptr;
  }
  if (!out.mesh) {
    freeAll();
    return failure(NavBakeStatus::InvalidInput, def, "Detour refused a tile");
  }
  out.status = NavBakeStatus::Ok;
  out.polygons = polygons;
  return out;
}

}  // namespace engine
