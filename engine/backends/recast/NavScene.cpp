#include "engine/backends/recast/NavScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 1.0f;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
// The box of the first, small search for the nearest polygon: across, and above and
// below past the tiles' climb (by more than a surface strays from its polygon's corners).
constexpr float kNearAcross = 0.25f;
constexpr float kNearBeyondClimb = 2.0f;

}  // namespace

NavScene::NavScene(std::string name, DtNavMeshPtr mesh)
    : name_(std::move(name)), mesh_(std::move(mesh)) {
  filter_.setIncludeFlags(kNavWalkableFlag);
  filter_.setExcludeFlags(0);
  if (!mesh_) return;
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (!query_ || !crowd_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) ||
      !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_.get())) {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    crowd_ = nullptr;
    query_ = nullptr;
    return;
  }
  crowd_->getEditableFilter(0)->setIncludeFlags(kNavWalkableFlag);
  const dtNavMesh& m = *mesh_;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header)
      maxClimb_ = std::max(maxClimb_, t->header->walkableClimb);
  // Medium-quality avoidance: enough for a handful of followers and traffic.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
}

NavScene::~NavScene() {
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
}

bool NavScene::nearest(glm::vec3 p, glm::vec3 extents, dtPolyRef& ref, glm::vec3& out,
                       bool* over) const {
  if (!query_) return false;
  glm::vec3 pt(0.0f);
  bool isOver = false;
  ref = 0;
  // Detour ranks a polygon the point stands over, within its tile's climb, first of all
  // (distance 0), and keeps the first such one in an order that a smaller box keeps too.
  // Any polygon of that rank overlaps a small box round the point, so when the small box
  // finds one it is the answer of the wide search: most asks are of a point on the floor.
  const glm::vec3 near(kNearAcross, maxClimb_ + kNearBeyondClimb, kNearAcross);
  if (extents.x > near.x && extents.y > near.y && extents.z > near.z &&
      dtStatusSucceed(query_->findNearestPoly(&p.x, &near.x, &filter_, &ref, &pt.x, &isOver)) &&
      ref != 0 && isOver) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(mesh_->getTileAndPolyByRef(ref, &tile, &poly)) &&
        !(std::abs(p.y - pt.y) - tile->header->walkableClimb > 0)) {
      out = pt;
      if (over) *over = true;
      return true;
    }
  }
  pt = glm::vec3(0.0f);
  isOver = false;
  ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &filter_, &ref, &pt.x, &isOver)) ||
      ref == 0)
    return false;
  out = pt;
  if (over) *over = isOver;
  return true;
}

NavPathStatus NavScene::path(glm::vec3 from, glm::vec3 to, glm::vec3 snapExtents,
                             std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!query_) return NavPathStatus::NoMesh;
  dtPolyRef startRef = 0, endRef = 0;
  glm::vec3 start, end;
  if (!nearest(from, snapExtents, startRef, start) || !nearest(to, snapExtents, endRef, end))
    return NavPathStatus::NoPath;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int npolys = 0;
  query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys.data(), &npolys,
                   kMaxPathPolys);
  if (npolys == 0) return NavPathStatus::NoPath;
  const bool complete = polys[static_cast<size_t>(npolys - 1)] == endRef;
  // Short of the goal, the path ends at the point of its last polygon nearest the goal.
  if (!complete)
    query_->closestPointOnPoly(polys[static_cast<size_t>(npolys - 1)], &to.x, &end.x, nullptr);
  std::vector<glm::vec3> pts(kMaxPathPolys);
  int npts = 0;
  query_->findStraightPath(&start.x, &end.x, polys.data(), npolys, &pts[0].x, nullptr, nullptr,
                           &npts, kMaxPathPolys);
  corners.assign(pts.begin(), pts.begin() + npts);
  return complete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

}  // namespace engine
