#pragma once
// A navigation agent: walks its object along the scene's navigation mesh toward a
// destination, in game time (NavigationSystem, after the per-frame calls). The object's
// position is the agent's place on the mesh plus `baseOffset` on y; its facing turns
// toward the motion (yaw only). Moving or turning the object by code is taken over by the
// agent in the next frame (a teleport onto the nearest mesh point).
//
// Fields are read every frame, so code may change them at any time. With no mesh in the
// scene the agent stands still (one log line). Distances in metres, speeds in m/s.

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/services/NavigationService.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  /// Top speed, m/s, >= 0.
  float speed = 3.5f;
  /// m/s², > 0.
  float acceleration = 8.0f;
  /// Turning rate of the facing, degrees/s.
  float angularSpeed = 120.0f;
  /// The agent stops this near its destination, metres (at least 5 cm).
  float stoppingDistance = 0.0f;
  /// Clearance from other agents, metres.
  float radius = 0.3f;
  /// Headroom, metres.
  float height = 1.8f;
  /// Height of the object's pivot above the mesh, metres.
  float baseOffset = 0.0f;
  /// A stopped agent halts at once and keeps its destination.
  bool isStopped = false;

  /// The point on the mesh under a pivot at `position`, and the pivot over a mesh point.
  glm::vec3 toMesh(glm::vec3 position) const { return position - glm::vec3(0, baseOffset, 0); }
  glm::vec3 fromMesh(glm::vec3 onMesh) const { return onMesh + glm::vec3(0, baseOffset, 0); }

  void onEnable() override;
  void onDisable() override;

  /// Heads for `target` (off the mesh: the nearest mesh point within 5 m). False when no
  /// point of the mesh is near (the previous destination stays).
  bool SetDestination(glm::vec3 target);
  /// Sets isStopped: the agent halts and keeps its destination.
  void Stop() { isStopped = true; }
  /// Clears isStopped: the agent walks on.
  void Resume() { isStopped = false; }
  /// Drops the destination; the agent slows to a stop.
  void ResetPath();
  /// Puts the agent at `position` (snapped onto the mesh within 2 m). False when far off.
  bool Warp(glm::vec3 position);
  /// Distance along the path to the destination, metres; 0 without one.
  float remainingDistance() const;
  /// True while the agent has a destination.
  bool hasPath() const;
  /// True once within the stopping distance of the destination.
  bool hasArrived() const;
  /// The snapped destination (the object's position without one).
  glm::vec3 destination() const;
  /// Velocity on the mesh, m/s.
  glm::vec3 velocity() const;
  /// True while the agent is on a mesh (there is a mesh and it started near it).
  bool isOnNavMesh() const;

  // --- NavigationSystem internals -------------------------------------------------
  NavAgentDef def() const;
  NavAgentId id;
  int systemIndex = -1;
  NavAgentDef pushed;  // the parameters the service has
  bool pushedStopped = false;
  glm::vec3 lastPosition{0.0f};                    // what the system last wrote to the object
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the object's rotation after that
  bool hasPending = false;  // a destination asked for before the agent was added
  glm::vec3 pending{0.0f};
  bool loggedNoMesh = false;
};

}  // namespace engine
