#pragma once
// Bakes the navigation mesh of each scene as it loads and moves the agents each frame:
//   - sceneLoaded: the walkable geometry is every NavWalkable box of an active object;
//     obstacles are the static (no Rigidbody), non-trigger colliders of active objects
//     that carry no NavWalkable, as boxes (their world bounds for spheres and capsules).
//     A scene with no NavWalkable has no mesh and bakes nothing.
//   - afterUpdate (game time): fields changed by code are passed on, objects moved by
//     code are warped, every agent advances, and positions and facing are written back.
// One per World; agents find it through their world.

#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/NavigationService.h"

namespace engine {

class NavMeshAgent;
class World;

class NavigationSystem : public System {
 public:
  /// Adds itself to `world`, whose components find it through world.system<NavigationSystem>().
  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  void sceneLoaded() override;
  void afterUpdate(float dt) override;

  /// Bakes the mesh of what is in the World now (scene loads do this), logs one line
  /// with the outcome and the time taken, and puts every agent on the new mesh.
  /// `name` names the scene in log lines.
  NavBakeResult bake(const std::string& name);
  /// The current mesh (none before a bake or in a scene with no walkable geometry).
  NavMeshId mesh() const { return mesh_; }
  /// Wall-clock milliseconds of the last bake.
  double lastBakeMs() const { return lastBakeMs_; }

  void add(NavMeshAgent& a);
  void remove(NavMeshAgent& a);

 private:
  void place(NavMeshAgent& a);
  void sync(NavMeshAgent& a);
  void writeBack(NavMeshAgent& a);

  World& world_;
  NavMeshId mesh_;
  bool baked_ = false;
  double lastBakeMs_ = 0.0;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
