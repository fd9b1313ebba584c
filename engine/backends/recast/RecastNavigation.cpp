/*
 * Moves agents over baked meshes by pairing each crowd slot with an Agent record that outlives it.
 * A bake stores a scene under a new id, and agents and queries look the scene up by that id.
 * Destination, stop and parameter changes go to the record first and reach the crowd only while
 * the agent has a slot, so a destination set while disabled is sent once joinCrowd runs. Each step
 * holds still the agents that must not move, updates the crowd, then copies the results back into
 * the records, where arrival is decided.
 */
#include "engine/backends/recast/RecastNavigation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/backends/recast/RecastNavigationService.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Half sizes of the search boxes, in metres. Path ends, new agents and warps use the small one;
// destinations use the larger one, so a goal some metres beside the mesh can still be snapped onto
// it.
const glm::vec3 kSnapExtents{2.0f, 4.0f, 2.0f};
const glm::vec3 kDestinationExtents{5.0f, 10.0f, 5.0f};
constexpr float kMaxStep = 1.0f / 30.0f;   // longer frames are split
constexpr float kArriveEpsilon = 0.05f;    // arrival tolerance with no stopping distance
constexpr float kRetargetDistance = 0.1f;  // a destination moved less is not replanned
constexpr float kTurnSpeedFloor = 0.05f;   // m/s below which the facing holds
// Avoidance keeps an agent a radius away from the mesh's edges, so a destination by a
// wall could never be reached; near its goal the corridor alone steers the agent.
constexpr float kAvoidanceOffRadii = 4.0f;
// A radius of 0.4 m ends avoidance 1.6 m from the goal; a radius of 0.2 m gives only 0.8 m, so
// this minimum applies.
constexpr float kAvoidanceOffMin = 1.0f;  // m

std::string describe(glm::vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
  return buf;
}

float horizontalDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The floors keep radius, height and acceleration above zero, while a speed of 0 stays allowed.
// Both ranges scale with the radius: 0.4 m gives a collision query of 4.8 m and path optimization
// over 12 m.
dtCrowdAgentParams crowdParams(const NavAgentDef& d, bool avoid = true) {
  dtCrowdAgentParams p{};
  p.radius = std::max(d.radius, 0.01f);
  p.height = std::max(d.height, 0.01f);
  p.maxAcceleration = std::max(d.acceleration, 0.01f);
  p.maxSpeed = std::max(d.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  (avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  // Slot 0 is the one NavScene's constructor configures, for the avoidance settings here and for
  // the polygon filter below.
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.separationWeight = 0.0f;
  return p;
}

// The facing turned toward the horizontal velocity by at most maxDegrees.
float turnToward(float yaw, glm::vec3 velocity, float maxDegrees) {
  // At almost no speed the direction means little, and atan2 of two zeros would swing the facing
  // to 0 degrees.
  if (glm::length(glm::vec2(velocity.x, velocity.z)) < kTurnSpeedFloor) return yaw;
  const float want = glm::degrees(std::atan2(velocity.x, velocity.z));
  // The remainder picks the shorter way round: from 170 to -170 the raw difference is -340, which
  // becomes +20. With a limit of 5 the result is 175. The last remainder wraps a sum such as 183
  // back to -177.
  float diff = std::remainder(want - yaw, 360.0f);
  diff = std::clamp(diff, -maxDegrees, maxDegrees);
  return std::remainder(yaw + diff, 360.0f);
}

}  // namespace

std::unique_ptr<NavigationService> makeRecastNavigation() {
  return std::make_unique<RecastNavigation>();
}

RecastNavigation::~RecastNavigation() = default;

// --- Meshes ------------------------------------------------------------------------

NavBakeResult RecastNavigation::bake(const NavBakeDef& def) {
  BakedNavMesh baked = bakeNavMesh(def);
  NavBakeResult result;
  result.status = baked.status;
  result.polygons = baked.polygons;
  result.message = baked.message;
  if (!result.message.empty()) log(result.message);
  // Invalid input gets no mesh id. Other outcomes register a scene even when the mesh is null, so
  // agents can still be added to it and stand still.
  if (baked.status == NavBakeStatus::InvalidInput) return result;
  result.mesh = NavMeshId{nextMesh_++};
  scenes_[result.mesh.value] = std::make_unique<NavScene>(def.name, std::move(baked.mesh));
  return result;
}

void RecastNavigation::removeMesh(NavMeshId mesh) {
  // Agents go first: the helpers dereference scene(a.mesh) without a null check for an agent that
  // has a crowd slot, so no record may outlive its scene.
  std::erase_if(agents_, [&](const auto& kv) { return kv.second.mesh == mesh; });
  scenes_.erase(mesh.value);
}

bool RecastNavigation::hasMesh(NavMeshId mesh) const {
  const NavScene* s = scene(mesh);
  return s && s->hasMesh();
}

// --- Queries -----------------------------------------------------------------------

bool RecastNavigation::nearestPoint(NavMeshId mesh, glm::vec3 point, glm::vec3 searchExtents,
                                    glm::vec3& out) const {
  const NavScene* s = scene(mesh);
  dtPolyRef ref = 0;
  return s && s->nearest(point, searchExtents, ref, out);
}

bool RecastNavigation::isOnMesh(NavMeshId mesh, glm::vec3 point, float maxDistance) const {
  const NavScene* s = scene(mesh);
  dtPolyRef ref = 0;
  glm::vec3 p;
  const glm::vec3 extents(maxDistance, maxDistance, maxDistance);
  // The search box is a cube, so its corners reach past maxDistance. With a limit of 1, a point
  // 0.9 away on both x and z lies inside the box but 1.27 away, and the horizontal check rejects
  // it.
  return s && s->nearest(point, extents, ref, p) && horizontalDistance(p, point) <= maxDistance &&
         std::abs(p.y - point.y) <= maxDistance;
}

NavPathStatus RecastNavigation::findPath(NavMeshId mesh, glm::vec3 from, glm::vec3 to,
                                         std::vector<glm::vec3>& corners) const {
  const NavScene* s = scene(mesh);
  if (!s) {
    // Cleared here as NavScene::path does, so corners from an earlier call are not taken for a
    // result.
    corners.clear();
    return NavPathStatus::NoMesh;
  }
  return s->path(from, to, kSnapExtents, corners);
}

// --- Agents ------------------------------------------------------------------------

NavAgentId RecastNavigation::addAgent(NavMeshId mesh, const NavAgentDef& def) {
  NavScene* s = scene(mesh);
  if (!s) {
    log("navigation: agent '" + def.name + "': unknown navigation mesh id " +
        std::to_string(mesh.value) + "; not added");
    return {};
  }
  const NavAgentId id{nextAgent_++};
  Agent& a = agents_[id.value];
  a.mesh = mesh;
  a.def = def;
  a.position = def.position;
  a.yaw = std::remainder(def.yaw, 360.0f);
  if (!s->hasMesh()) {
    a.standsStill = true;
    log("navigation: agent '" + def.name + "': scene '" + s->name() +
        "' has no navigation mesh; it stands still");
    return id;
  }
  dtPolyRef ref = 0;
  // On success this replaces a.position with the snapped point; on failure nearest leaves it
  // alone, and the agent keeps the position from its definition.
  if (!s->nearest(def.position, kSnapExtents, ref, a.position)) {
    a.standsStill = true;
    log("navigation: agent '" + def.name + "' starts off the mesh of '" + s->name() + "' at " +
        describe(def.position) + "; it stands still");
    return id;
  }
  joinCrowd(a);
  return id;
}

void RecastNavigation::removeAgent(NavAgentId agent) {
  if (Agent* a = find(agent)) {
    leaveCrowd(*a);
    agents_.erase(agent.value);
  }
}

void RecastNavigation::setAgentParams(NavAgentId agent, const NavAgentDef& def) {
  Agent* a = find(agent);
  if (!a) return;
  // Only the tunable values are copied. The name, position and yaw in the new definition are
  // ignored, so this cannot move or turn the agent.
  a->def.radius = def.radius;
  a->def.height = def.height;
  a->def.speed = def.speed;
  a->def.acceleration = def.acceleration;
  a->def.angularSpeed = def.angularSpeed;
  a->def.stoppingDistance = def.stoppingDistance;
  if (a->crowdIndex >= 0) {
    // Passing the current avoiding flag keeps avoidance off for an agent that is already close to
    // its goal.
    const dtCrowdAgentParams p = crowdParams(a->def, a->avoiding);
    scene(a->mesh)->crowd()->updateAgentParameters(a->crowdIndex, &p);
  }
}

void RecastNavigation::setEnabled(NavAgentId agent, bool enabled) {
  Agent* a = find(agent);
  if (!a || a->enabled == enabled) return;
  a->enabled = enabled;
  if (enabled) {
    // The record kept its position and destination while out of the crowd, so joining resumes from
    // there.
    joinCrowd(*a);
  } else {
    leaveCrowd(*a);
    a->velocity = glm::vec3(0.0f);
  }
}

bool RecastNavigation::isEnabled(NavAgentId agent) const {
  const Agent* a = find(agent);
  return a && a->enabled;
}

bool RecastNavigation::setDestination(NavAgentId agent, glm::vec3 destination) {
  Agent* a = find(agent);
  if (!a || a->standsStill) return false;
  dtPolyRef ref = 0;
  glm::vec3 onMesh;
  // A failed snap returns before anything is changed, so the previous destination stays in force.
  if (!scene(a->mesh)->nearest(destination, kDestinationExtents, ref, onMesh)) return false;
  // A follower sets its destination every frame; replanning for a few centimetres
  // would cost a path search per frame for nothing.
  if (a->hasDestination && glm::distance(onMesh, a->destination) < kRetargetDistance) return true;
  a->hasDestination = true;
  a->destination = onMesh;
  a->destinationRef = ref;
  // Must be reset before requestMove, which ignores agents that have arrived.
  a->arrived = false;
  requestMove(*a);
  return true;
}

void RecastNavigation::clearDestination(NavAgentId agent) {
  Agent* a = find(agent);
  if (!a) return;
  a->hasDestination = false;
  a->arrived = false;
  // Drops the crowd's target but, unlike holdStill, does not zero the current velocity.
  if (a->crowdIndex >= 0) scene(a->mesh)->crowd()->resetMoveTarget(a->crowdIndex);
}

bool RecastNavigation::hasDestination(NavAgentId agent) const {
  const Agent* a = find(agent);
  return a && a->hasDestination;
}

glm::vec3 RecastNavigation::destination(NavAgentId agent) const {
  const Agent* a = find(agent);
  if (!a) return glm::vec3(0.0f);
  return a->hasDestination ? a->destination : a->position;
}

void RecastNavigation::setStopped(NavAgentId agent, bool stopped) {
  Agent* a = find(agent);
  if (!a || a->stopped == stopped) return;
  a->stopped = stopped;
  // holdStill drops the crowd's target, so resuming has to request the stored destination again.
  if (stopped) holdStill(*a);
  else requestMove(*a);
}

bool RecastNavigation::isStopped(NavAgentId agent) const {
  const Agent* a = find(agent);
  return a && a->stopped;
}

float RecastNavigation::remainingDistance(NavAgentId agent) const {
  const Agent* a = find(agent);
  if (!a || !a->hasDestination) return 0.0f;
  // Negative means no planned path to measure, for instance while the agent is stopped, disabled
  // or still waiting for its path; the straight line then stands in.
  const float path = pathRemaining(*a);
  return path >= 0.0f ? path : glm::distance(a->position, a->destination);
}

bool RecastNavigation::hasArrived(NavAgentId agent) const {
  const Agent* a = find(agent);
  return a && a->arrived;
}

bool RecastNavigation::warp(NavAgentId agent, glm::vec3 position) {
  Agent* a = find(agent);
  if (!a || a->standsStill) return false;
  dtPolyRef ref = 0;
  glm::vec3 onMesh;
  if (!scene(a->mesh)->nearest(position, kSnapExtents, ref, onMesh)) return false;
  // The crowd has no teleport: the agent leaves it and joins again at the new place.
  leaveCrowd(*a);
  a->position = onMesh;
  a->velocity = glm::vec3(0.0f);
  // A disabled agent only has its stored position changed; it joins the crowd there when enabled.
  if (a->enabled) joinCrowd(*a);
  return true;
}

glm::vec3 RecastNavigation::position(NavAgentId agent) const {
  const Agent* a = find(agent);
  return a ? a->position : glm::vec3(0.0f);
}

glm::vec3 RecastNavigation::velocity(NavAgentId agent) const {
  const Agent* a = find(agent);
  return a ? a->velocity : glm::vec3(0.0f);
}

float RecastNavigation::yaw(NavAgentId agent) const {
  const Agent* a = find(agent);
  return a ? a->yaw : 0.0f;
}

void RecastNavigation::setYaw(NavAgentId agent, float yawDegrees) {
  if (Agent* a = find(agent)) a->yaw = std::remainder(yawDegrees, 360.0f);
}

// --- Stepping ----------------------------------------------------------------------

void RecastNavigation::update(float dt) {
  dt = std::clamp(dt, 0.0f, 0.5f);
  if (dt <= 0.0f) return;
  // A dt of 0.05 s gives ceil(1.5) = 2 steps of 0.025 s. After the clamp above, time beyond half a
  // second in one call is dropped rather than simulated.
  const int steps = static_cast<int>(std::ceil(dt / kMaxStep));
  const float h = dt / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i)
    for (auto& [id, s] : scenes_)
      if (s->hasMesh()) step(*s, h);
}

void RecastNavigation::step(NavScene& s, float dt) {
  dtCrowd& crowd = *s.crowd();
  // Agents that must not move keep zero velocity going in, and their place coming out
  // (the crowd would otherwise let neighbours push them).
  for (auto& [id, a] : agents_)
    if (a.crowdIndex >= 0 && scene(a.mesh) == &s && (a.stopped || a.arrived)) holdStill(a);
  crowd.update(dt, nullptr);
  for (auto& [id, a] : agents_)
    if (a.crowdIndex >= 0 && scene(a.mesh) == &s) afterStep(a, crowd, dt);
}

void RecastNavigation::afterStep(Agent& a, dtCrowd& crowd, float dt) {
  dtCrowdAgent* ca = crowd.getEditableAgent(a.crowdIndex);
  if (a.stopped || a.arrived) {
    // a.position still holds the place from before the crowd update, so writing it back undoes any
    // push from neighbours.
    dtVcopy(ca->npos, &a.position.x);
    dtVset(ca->vel, 0.0f, 0.0f, 0.0f);
    return;
  }
  a.position = glm::vec3(ca->npos[0], ca->npos[1], ca->npos[2]);
  a.velocity = glm::vec3(ca->vel[0], ca->vel[1], ca->vel[2]);
  a.yaw = turnToward(a.yaw, a.velocity, a.def.angularSpeed * dt);
  if (!a.hasDestination) return;
  // A negative result means the path is not ready: avoidance then stays on, and arrival cannot be
  // declared.
  const float remaining = pathRemaining(a);
  const bool avoid =
      remaining < 0.0f || remaining > std::max(kAvoidanceOffRadii * a.def.radius, kAvoidanceOffMin);
  // Parameters are sent only when the flag flips, not on each step.
  if (avoid != a.avoiding) {
    a.avoiding = avoid;
    const dtCrowdAgentParams p = crowdParams(a.def, avoid);
    crowd.updateAgentParameters(a.crowdIndex, &p);
  }
  if (remaining >= 0.0f && remaining <= std::max(a.def.stoppingDistance, kArriveEpsilon)) {
    // Short of an unreachable goal, the reachable end becomes the destination.
    const float* end = ca->corridor.getTarget();
    // For a reachable goal this is the same place as before. For a partial path it makes
    // destination() report where the agent really ended up.
    a.destination = glm::vec3(end[0], end[1], end[2]);
    a.arrived = true;
    holdStill(a);
  }
}

// --- Helpers -----------------------------------------------------------------------

RecastNavigation::Agent* RecastNavigation::find(NavAgentId id) {
  const auto it = agents_.find(id.value);
  return it == agents_.end() ? nullptr : &it->second;
}

const RecastNavigation::Agent* RecastNavigation::find(NavAgentId id) const {
  const auto it = agents_.find(id.value);
  return it == agents_.end() ? nullptr : &it->second;
}

NavScene* RecastNavigation::scene(NavMeshId id) {
  const auto it = scenes_.find(id.value);
  return it == scenes_.end() ? nullptr : it->second.get();
}

const NavScene* RecastNavigation::scene(NavMeshId id) const {
  const auto it = scenes_.find(id.value);
  return it == scenes_.end() ? nullptr : it->second.get();
}

void RecastNavigation::joinCrowd(Agent& a) {
  // These checks let callers join without testing the state first, and keep an agent from taking a
  // second slot.
  if (a.standsStill || a.crowdIndex >= 0 || !a.enabled) return;
  NavScene* s = scene(a.mesh);
  // Has to match crowdParams' default below, because afterStep compares against this flag to
  // decide whether the crowd needs new parameters.
  a.avoiding = true;
  const dtCrowdAgentParams p = crowdParams(a.def);
  a.crowdIndex = s->crowd()->addAgent(&a.position.x, &p);
  if (a.crowdIndex < 0) {
    // This is permanent: the check at the top then refuses later attempts, even if a slot becomes
    // free.
    a.standsStill = true;
    log("navigation: agent '" + a.def.name + "': the crowd of '" + s->name() +
        "' is full; it stands still");
    return;
  }
  requestMove(a);
}

void RecastNavigation::leaveCrowd(Agent& a) {
  if (a.crowdIndex < 0) return;
  scene(a.mesh)->crowd()->removeAgent(a.crowdIndex);
  // The crowd may hand the slot to another agent, so the old index must not be used again.
  a.crowdIndex = -1;
}

void RecastNavigation::requestMove(Agent& a) {
  // Callers may ask in any state; a request skipped for lack of a slot is made later by joinCrowd,
  // and one skipped while stopped by setStopped.
  if (a.crowdIndex < 0 || !a.hasDestination || a.stopped || a.arrived) return;
  scene(a.mesh)->crowd()->requestMoveTarget(a.crowdIndex, a.destinationRef, &a.destination.x);
}

void RecastNavigation::holdStill(Agent& a) {
  a.velocity = glm::vec3(0.0f);
  if (a.crowdIndex < 0) return;
  dtCrowd* crowd = scene(a.mesh)->crowd();
  dtCrowdAgent* ca = crowd->getEditableAgent(a.crowdIndex);
  // step calls this again for each held agent, so the target is reset only if one is still set.
  if (ca->targetState != DT_CROWDAGENT_TARGET_NONE) crowd->resetMoveTarget(a.crowdIndex);
  // The actual, adjusted and desired velocities are all cleared, so that no leftover motion enters
  // the next crowd update.
  dtVset(ca->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ca->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ca->dvel, 0.0f, 0.0f, 0.0f);
}

// Along the crowd's corners to the corridor's end; -1 while no path is planned yet.
float RecastNavigation::pathRemaining(const Agent& a) const {
  if (a.crowdIndex < 0 || a.arrived || a.stopped) return -1.0f;
  // dtCrowd::getAgent only reads, but is not declared const.
  const dtCrowdAgent* ca = const_cast<dtCrowd*>(scene(a.mesh)->crowd())->getAgent(a.crowdIndex);
  if (ca->targetState != DT_CROWDAGENT_TARGET_VALID) return -1.0f;
  float total = 0.0f;
  const float* prev = ca->npos;
  for (int i = 0; i < ca->ncorners; ++i) {
    total += dtVdist(prev, &ca->cornerVerts[i * 3]);
    prev = &ca->cornerVerts[i * 3];
  }
  // The crowd keeps only the next few corners. If the last one is not the path's end, the rest is
  // taken as a straight line, so a winding path reads short: corners after 3 m and 2 m more, with
  // the target 4 m beyond, give 9 m.
  const bool reachesEnd =
      ca->ncorners > 0 && (ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd) total += dtVdist(prev, ca->corridor.getTarget());
  return total;
}

}  // namespace engine
