#pragma once
// Navigation: walkable meshes baked from level geometry, path queries on them, and
// agents that walk along them in game time.
//
// Index
//   1. Ids and statuses
//   2. Baking        - NavBakeDef (triangles + obstacle boxes + agent size) -> a mesh id
//   3. Queries       - nearest point, on-mesh test, path corners
//   4. Agents        - NavAgentDef; destination, stopped, enabled; update(dt); position, yaw
//
// Units: metres, seconds of game time, degrees. y is up. A yaw of 0 faces +z and 90
// faces +x (a rotation of yaw degrees about +y). Every call takes ids by value; an id of
// a removed mesh or agent is harmless (queries answer "nothing", setters do nothing).
// A mesh id whose bake found nothing walkable is still a valid id: it has "no mesh", and
// agents on it stand still. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// ---------------------------------------------------------------------------------------
// 1. Ids and statuses

/// A baked mesh (one per scene, usually). 0 is "none".
struct NavMeshId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(NavMeshId, NavMeshId) = default;
};

/// An agent. 0 is "none".
struct NavAgentId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(NavAgentId, NavAgentId) = default;
};

enum class NavBakeStatus {
  Ok,            ///< a mesh with at least one polygon
  NoMesh,        ///< nothing walkable (no triangles, all too steep, or all covered)
  InvalidInput,  ///< bad numbers: an index out of range, a non-positive size (logged)
};

enum class NavPathStatus {
  Complete,  ///< the corners reach the goal (snapped onto the mesh)
  Partial,   ///< the goal is not reachable: the corners end at the nearest reachable point
  NoPath,    ///< the start or the goal is not near the mesh
  NoMesh,    ///< the mesh id has no mesh
};

// ---------------------------------------------------------------------------------------
// 2. Baking

/// A static collider's box that agents must walk round: its footprint is carved out of
/// the walkable surface (with the agent radius as clearance) wherever the box reaches
/// down to within a climb of the floor.
struct NavObstacle {
  glm::vec3 centre{0.0f};                      ///< world position, m
  glm::vec3 halfExtents{0.5f};                 ///< m, each > 0
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< world orientation (w, x, y, z)
};

/// What to bake. The spans must stay valid during the bake call only.
struct NavBakeDef {
  std::string name;                     ///< for log lines (the scene's name)
  std::span<const glm::vec3> vertices;  ///< walkable geometry, world space, m
  std::span<const uint32_t> indices;    ///< triangles: 3 per triangle, into vertices
  std::span<const NavObstacle> obstacles;
  float agentRadius = 0.3f;     ///< m, clearance from walls and obstacles, >= 0
  float agentHeight = 1.8f;     ///< m, headroom needed, > 0
  float agentMaxClimb = 0.4f;   ///< m, the largest step up or down
  float agentMaxSlope = 45.0f;  ///< degrees, steeper triangles are not walkable, 0..90
  float cellSize = 0.15f;       ///< m, horizontal voxel size, 0.1..0.2 is a good range
  float cellHeight = 0.1f;      ///< m, vertical voxel size
};

/// The outcome of a bake.
struct NavBakeResult {
  NavMeshId mesh;  ///< valid unless status is InvalidInput
  NavBakeStatus status = NavBakeStatus::NoMesh;
  int polygons = 0;     ///< polygon count of the mesh
  std::string message;  ///< one line for the log when status is not Ok
};

// ---------------------------------------------------------------------------------------
// 4. Agents (definition; the calls are on the service below)

/// An agent's tuning, as a designer sets it on a character.
struct NavAgentDef {
  std::string name;               ///< for log lines (the object's name)
  glm::vec3 position{0.0f};       ///< start, m; snapped onto the mesh when near it
  float radius = 0.3f;            ///< m, for avoiding other agents
  float height = 1.8f;            ///< m
  float speed = 3.5f;             ///< m/s, top speed
  float acceleration = 8.0f;      ///< m/s², > 0
  float angularSpeed = 360.0f;    ///< degrees/s at which the facing turns toward the motion
  float stoppingDistance = 0.0f;  ///< m, the agent stops this near its destination
  float yaw = 0.0f;               ///< degrees, initial facing
};

/// The navigation service. Backends: Recast/Detour (engine/backends/recast).
class NavigationService {
 public:
  virtual ~NavigationService() = default;

  // --- 2. Baking -------------------------------------------------------------------

  /// Bakes a mesh. Never throws; a failure is a status with a logged message.
  virtual NavBakeResult bake(const NavBakeDef& def) = 0;
  /// Removes a mesh and every agent on it.
  virtual void removeMesh(NavMeshId mesh) = 0;
  /// True when the id has a mesh with polygons.
  virtual bool hasMesh(NavMeshId mesh) const = 0;

  // --- 3. Queries ------------------------------------------------------------------

  /// The nearest point of the mesh to `point` within the box `point ± searchExtents` (m).
  /// Returns false (and leaves `out`) when nothing of the mesh lies in the box.
  virtual bool nearestPoint(NavMeshId mesh, glm::vec3 point, glm::vec3 searchExtents,
                            glm::vec3& out) const = 0;
  /// True when `point` lies above or below a polygon (within `maxDistance` m vertically)
  /// and no farther than `maxDistance` from it horizontally.
  virtual bool isOnMesh(NavMeshId mesh, glm::vec3 point, float maxDistance = 0.1f) const = 0;
  /// The corners of the shortest path from `from` to `to` (both snapped to the mesh
  /// within 2 m sideways and 4 m up and down), start and end included, into `corners`.
  virtual NavPathStatus findPath(NavMeshId mesh, glm::vec3 from, glm::vec3 to,
                                 std::vector<glm::vec3>& corners) const = 0;

  // --- 4. Agents -------------------------------------------------------------------

  /// Adds an agent on `mesh`, enabled, not stopped, with no destination. An agent whose
  /// mesh has no mesh, or that starts far from it, stands still: it logs one line when
  /// added and never moves. Returns 0 when the mesh id is unknown (logged).
  virtual NavAgentId addAgent(NavMeshId mesh, const NavAgentDef& def) = 0;
  /// Removes an agent; unknown ids are ignored.
  virtual void removeAgent(NavAgentId agent) = 0;
  /// Changes speed, acceleration, angular speed, stopping distance, radius and height.
  /// (def.position, def.yaw and def.name are ignored.)
  virtual void setAgentParams(NavAgentId agent, const NavAgentDef& def) = 0;

  /// A disabled agent does not move and does not push others; it keeps its destination.
  virtual void setEnabled(NavAgentId agent, bool enabled) = 0;
  virtual bool isEnabled(NavAgentId agent) const = 0;
  /// Heads for `destination`. A point off the mesh heads for the nearest point of the
  /// mesh (searched within 5 m sideways, 10 m up and down), an unreachable one for the
  /// nearest reachable point. Returns false when there is no such point (the agent then
  /// keeps its previous destination).
  virtual bool setDestination(NavAgentId agent, glm::vec3 destination) = 0;
  /// Drops the destination; the agent slows to a stop.
  virtual void clearDestination(NavAgentId agent) = 0;
  /// True while the agent has a destination (also once arrived).
  virtual bool hasDestination(NavAgentId agent) const = 0;
  /// The point on the mesh the agent heads for (the snapped destination; once arrived
  /// short of an unreachable one, the nearest reachable point). Its position without one.
  virtual glm::vec3 destination(NavAgentId agent) const = 0;
  /// A stopped agent halts at once and stays put; it keeps its destination and walks on
  /// when the flag is cleared.
  virtual void setStopped(NavAgentId agent, bool stopped) = 0;
  virtual bool isStopped(NavAgentId agent) const = 0;
  /// Distance along the path to the destination, m; 0 with no destination. Beyond the
  /// next four corners it counts the straight line, so it is exact when near.
  virtual float remainingDistance(NavAgentId agent) const = 0;
  /// True once the remaining distance is within the stopping distance (at least 5 cm);
  /// the agent's velocity is then 0 until its destination moves away.
  virtual bool hasArrived(NavAgentId agent) const = 0;

  /// Puts the agent at `position` (snapped onto the mesh within 2 m sideways, 4 m up and
  /// down) with no velocity, keeping its destination: for teleports and for objects
  /// placed by other code. Returns false (agent unmoved) when no mesh is that near.
  virtual bool warp(NavAgentId agent, glm::vec3 position) = 0;
  /// The agent's position on the mesh, m.
  virtual glm::vec3 position(NavAgentId agent) const = 0;
  /// The agent's velocity, m/s.
  virtual glm::vec3 velocity(NavAgentId agent) const = 0;
  /// The agent's facing, degrees (0 faces +z, 90 faces +x), turned toward its velocity.
  virtual float yaw(NavAgentId agent) const = 0;
  /// Sets the facing, degrees (the object was turned by other code).
  virtual void setYaw(NavAgentId agent, float yawDegrees) = 0;

  /// Moves every enabled, not stopped agent of every mesh by `dt` seconds of game time
  /// (0..0.5; larger steps are split so agents do not tunnel through corners).
  virtual void update(float dt) = 0;
};

}  // namespace engine
