#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/backends/recast/NavScene.h"
#include "engine/services/NavigationService.h"

namespace engine {

/// NavigationService on Recast (bake), Detour (queries) and DetourCrowd (agents).
/// Each agent lives in the crowd of its mesh while it is enabled and placed on it;
/// this class adds what the crowd lacks: stopped and enabled flags, stopping distance,
/// arrival, and a facing that turns at a limited angular speed.
class RecastNavigation final : public NavigationService {
 public:
  RecastNavigation() = default;
  ~RecastNavigation() override;

  NavBakeResult bake(const NavBakeDef& def) override;
  void removeMesh(NavMeshId mesh) override;
  bool hasMesh(NavMeshId mesh) const override;

  bool nearestPoint(NavMeshId mesh, glm::vec3 point, glm::vec3 searchExtents,
                    glm::vec3& out) const override;
  bool isOnMesh(NavMeshId mesh, glm::vec3 point, float maxDistance) const override;
  NavPathStatus findPath(NavMeshId mesh, glm::vec3 from, glm::vec3 to,
                         std::vector<glm::vec3>& corners) const override;

  NavAgentId addAgent(NavMeshId mesh, const NavAgentDef& def) override;
  void removeAgent(NavAgentId agent) override;
  void setAgentParams(NavAgentId agent, const NavAgentDef& def) override;
  void setEnabled(NavAgentId agent, bool enabled) override;
  bool isEnabled(NavAgentId agent) const override;
  bool setDestination(NavAgentId agent, glm::vec3 destination) override;
  void clearDestination(NavAgentId agent) override;
  bool hasDestination(NavAgentId agent) const override;
  glm::vec3 destination(NavAgentId agent) const override;
  void setStopped(NavAgentId agent, bool stopped) override;
  bool isStopped(NavAgentId agent) const override;
  float remainingDistance(NavAgentId agent) const override;
  bool hasArrived(NavAgentId agent) const override;
  bool warp(NavAgentId agent, glm::vec3 position) override;
  glm::vec3 position(NavAgentId agent) const override;
  glm::vec3 velocity(NavAgentId agent) const override;
  float yaw(NavAgentId agent) const override;
  void setYaw(NavAgentId agent, float yawDegrees) override;
  void update(float dt) override;

 private:
  struct Agent {
    NavMeshId mesh;
    NavAgentDef def;
    int crowdIndex = -1;       ///< slot in the mesh's crowd, -1 while out of it
    bool standsStill = false;  ///< no mesh, placed off it, or crowd full: never moves
    bool enabled = true;
    bool stopped = false;
    bool hasDestination = false;
    bool arrived = false;         ///< within stopping distance; velocity held at 0
    bool avoiding = true;         ///< avoidance is on in the crowd (off near the goal)
    glm::vec3 destination{0.0f};  ///< on the mesh while hasDestination
    dtPolyRef destinationRef = 0;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float yaw = 0.0f;  ///< degrees, -180..180
  };

  Agent* find(NavAgentId id);
  const Agent* find(NavAgentId id) const;
  NavScene* scene(NavMeshId id);
  const NavScene* scene(NavMeshId id) const;
  void joinCrowd(Agent& a);
  void leaveCrowd(Agent& a);
  void requestMove(Agent& a);
  void holdStill(Agent& a);
  float pathRemaining(const Agent& a) const;
  void step(NavScene& s, float dt);
  void afterStep(Agent& a, dtCrowd& crowd, float dt);

  std::map<uint32_t, std::unique_ptr<NavScene>> scenes_;
  std::map<uint32_t, Agent> agents_;
  uint32_t nextMesh_ = 1;
  uint32_t nextAgent_ = 1;
};

}  // namespace engine
