#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/recast/NavMeshBake.h"
#include "engine/backends/recast/RecastHeaders.h"
#include "engine/services/NavigationService.h"

namespace engine {

/// One baked mesh with its query object and its crowd. A scene without a mesh (nothing
/// walkable) has none of the three; every query then answers "nothing".
class NavScene {
 public:
  /// Takes the mesh (may be null: a scene with no mesh).
  NavScene(std::string name, DtNavMeshPtr mesh);
  ~NavScene();
  NavScene(const NavScene&) = delete;
  NavScene& operator=(const NavScene&) = delete;

  const std::string& name() const { return name_; }
  bool hasMesh() const { return crowd_ != nullptr; }

  /// Nearest polygon to `p` within ±extents; false when none (or no mesh).
  bool nearest(glm::vec3 p, glm::vec3 extents, dtPolyRef& ref, glm::vec3& out,
               bool* over = nullptr) const;
  /// Path corners from `from` to `to`, both snapped within ±snapExtents.
  NavPathStatus path(glm::vec3 from, glm::vec3 to, glm::vec3 snapExtents,
                     std::vector<glm::vec3>& corners) const;

  /// The crowd that moves this scene's agents; null without a mesh.
  dtCrowd* crowd() { return crowd_; }
  const dtCrowd* crowd() const { return crowd_; }

 private:
  std::string name_;
  DtNavMeshPtr mesh_;
  dtNavMeshQuery* query_ = nullptr;  ///< owned; for queries outside the crowd
  dtCrowd* crowd_ = nullptr;         ///< owned
  dtQueryFilter filter_;
  float maxClimb_ = 0.0f;  ///< the largest walkable climb of the mesh's tiles, metres
};

}  // namespace engine
