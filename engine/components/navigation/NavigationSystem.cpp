/*
 * Builds one navigation mesh from the World's walkable boxes and static colliders, then keeps
 * agent components and service agents in step. Agents register through add() and get a service id
 * in place(), either during a bake or on joining after one. Each frame sync() pushes what code
 * changed, the service advances all agents together, and writeBack() stores the result on the
 * objects. The pushed and last values kept in each agent are what tells a change by code from the
 * system's own writes.
 */
#include "engine/components/navigation/NavigationSystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/components/navigation/NavWalkable.h"
#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/Rigidbody.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

// Leaves out position and yaw, which sync() compares separately, and baseOffset, which writeBack()
// reads afresh each frame.
bool sameParams(const NavMeshAgent& a, const NavAgentDef& b) {
  return a.speed == b.speed && a.acceleration == b.acceleration &&
         a.angularSpeed == b.angularSpeed && a.stoppingDistance == b.stoppingDistance &&
         a.radius == b.radius && a.height == b.height;
}

// Shortest way round the circle: for 359 and 1 the remainder is 358, and min(358, 2) gives 2
// degrees.
float yawDifference(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Static, solid colliders of active objects that are not walkable themselves.
void collectObstacles(World& world, std::vector<NavObstacle>& out) {
  for (Collider* c : world.findAll<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger || c->hasBody() || !c->id().valid()) continue;
    // hasBody() stays false for a mesh collider beside a Rigidbody, so the component itself is
    // looked up as well.
    if (dynamic_cast<CharacterController*>(c) || c->object().get<NavWalkable>() ||
        c->object().get<Rigidbody>() || c->object().get<NavMeshAgent>())
      continue;
    Bounds b = c->bounds();
    // Flat bounds, such as those of a level plane, are thickened to at least 1 cm to each side of
    // the centre.
    out.push_back({.centre = b.center(), .halfExtents = glm::max(b.extents(), glm::vec3(0.01f))});
  }
}
}  // namespace

NavigationSystem::NavigationSystem(World& world) : System(SystemOrder::Navigation), world_(world) {
  world_.addSystem(this);
}

NavigationSystem::~NavigationSystem() {
  world_.removeSystem(this);
  // add() returns early on an index >= 0, so an agent that outlives this system must not keep its
  // old one.
  for (NavMeshAgent* a : agents_) a->systemIndex = -1;
}

void NavigationSystem::sceneLoaded() { bake(world_.scenes().activeName()); }

NavBakeResult NavigationSystem::bake(const std::string& name) {
  NavigationService* nav = services().navigation;
  NavBakeResult result;
  if (!nav) return result;
  // Agents leave the service before their mesh is removed, and their ids are cleared so that
  // nothing uses them if place() cannot add them again.
  for (NavMeshAgent* a : agents_)
    if (a->id) nav->removeAgent(a->id), a->id = {};
  if (mesh_) nav->removeMesh(mesh_);
  mesh_ = {};
  // Set even when the scene turns out to have no walkable geometry: agents enabled later then go
  // through place() and log that they stand still.
  baked_ = true;
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  for (NavWalkable* w : world_.findAll<NavWalkable>()) w->appendTriangles(vertices, indices);
  if (!vertices.empty()) {
    std::vector<NavObstacle> obstacles;
    collectObstacles(world_, obstacles);
    auto t0 = std::chrono::steady_clock::now();
    result =
        nav->bake({.name = name, .vertices = vertices, .indices = indices, .obstacles = obstacles});
    lastBakeMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    mesh_ = result.mesh;
    // The time stays out of the log (lastBakeMs): a run's log repeats to the byte.
    log("navigation: baked " + name + ": " + std::to_string(result.polygons) + " polygons, " +
        std::to_string(obstacles.size()) + " obstacles");
  }
  for (NavMeshAgent* a : agents_) place(*a);
  return result;
}

void NavigationSystem::add(NavMeshAgent& a) {
  if (a.systemIndex >= 0) return;
  a.systemIndex = static_cast<int>(agents_.size());
  agents_.push_back(&a);
  // Before the first bake there is nothing to stand on; the loop at the end of bake() places the
  // agents that joined early.
  if (baked_) place(a);
}

void NavigationSystem::remove(NavMeshAgent& a) {
  if (a.systemIndex < 0) return;
  if (NavigationService* nav = services().navigation; nav && a.id) nav->removeAgent(a.id);
  a.id = {};
  size_t i = static_cast<size_t>(a.systemIndex);
  // Swap with the last entry keeps removal constant-time but changes the order: removing A from
  // [A, B, C] leaves [C, B] with C at index 0. When the agent is itself the last entry it is
  // assigned to itself, which is why its index is reset to -1 only at the end.
  agents_[i] = agents_.back();
  agents_[i]->systemIndex = static_cast<int>(i);
  agents_.pop_back();
  a.systemIndex = -1;
}

// Puts an agent on the current mesh, or tells once that it will stand still.
void NavigationSystem::place(NavMeshAgent& a) {
  NavigationService* nav = services().navigation;
  if (!nav) return;
  if (!mesh_) {
    if (!a.loggedNoMesh)
      log("navigation: agent " + a.object().path() + " stands still: scene \"" +
          world_.scenes().activeName() + "\" has no navigation mesh");
    a.loggedNoMesh = true;
    return;
  }
  a.pushed = a.def();
  a.id = nav->addAgent(mesh_, a.pushed);
  // An agent the service turns down keeps its parked destination, so a later bake can still use
  // it.
  if (!a.id) return;
  a.pushedStopped = a.isStopped;
  nav->setStopped(a.id, a.isStopped);
  if (a.hasPending) nav->setDestination(a.id, a.pending);
  a.hasPending = false;
  writeBack(a);
}

void NavigationSystem::afterUpdate(float dt) {
  NavigationService* nav = services().navigation;
  // With no game time passing nothing is pushed either; changes made meanwhile still differ from
  // the stored values and go out in the next frame that advances.
  if (!nav || dt <= 0.0f || agents_.empty()) return;
  for (NavMeshAgent* a : agents_)
    if (a->id) sync(*a);
  nav->update(dt);
  for (NavMeshAgent* a : agents_)
    if (a->id) writeBack(*a);
}

// Hands the service what code changed since the last frame.
void NavigationSystem::sync(NavMeshAgent& a) {
  NavigationService* nav = services().navigation;
  if (!sameParams(a, a.pushed)) {
    a.pushed = a.def();
    nav->setAgentParams(a.id, a.pushed);
  }
  if (a.isStopped != a.pushedStopped) {
    nav->setStopped(a.id, a.isStopped);
    a.pushedStopped = a.isStopped;
  }
  const glm::vec3 position = a.object().position();
  // Exact comparison works because lastPosition holds what the object gave back after the last
  // write, so any difference comes from outside writeBack().
  if (position != a.lastPosition) nav->warp(a.id, a.toMesh(position));
  // An object turned as it was left has the yaw it was left with.
  const glm::quat rotation = a.object().rotation();
  if (rotation == a.lastRotation) return;
  const float yaw = toEulerDegrees(rotation).y;
  // Pitch or roll set by code changes the rotation but not the yaw, and the tolerance keeps
  // conversion rounding from being sent as a turn.
  if (yawDifference(yaw, toEulerDegrees(a.lastRotation).y) > 1e-3f) nav->setYaw(a.id, yaw);
}

void NavigationSystem::writeBack(NavMeshAgent& a) {
  NavigationService* nav = services().navigation;
  a.object().setPosition(a.fromMesh(nav->position(a.id)));
  // Only yaw belongs to the agent; the object's own pitch and roll are put back unchanged.
  glm::vec3 e = a.object().eulerAngles();
  a.object().setEulerAngles({e.x, nav->yaw(a.id), e.z});
  // Read back rather than copied from the service: conversion through the object may round, and
  // sync() would take the difference for a move by code.
  a.lastPosition = a.object().position();
  a.lastRotation = a.object().rotation();
}

}  // namespace engine
