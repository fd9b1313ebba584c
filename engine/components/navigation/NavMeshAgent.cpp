/*
 * Forwards an agent component's calls to the navigation service under the id that
 * NavigationSystem::place() assigns. Enabling joins the World's system and disabling leaves it;
 * while there is no id, queries give neutral values and a destination is parked in `pending`.
 * Object positions are pivots while service positions lie on the mesh, so def(), Warp() and
 * destination() convert with toMesh() and fromMesh().
 */
#include "engine/components/navigation/NavMeshAgent.h"

#include "engine/components/navigation/NavigationSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
NavigationService* nav() { return services().navigation; }
}  // namespace

void NavMeshAgent::onEnable() {
  if (NavigationSystem* s = world().system<NavigationSystem>()) s->add(*this);
}

void NavMeshAgent::onDisable() {
  if (NavigationSystem* s = world().system<NavigationSystem>()) s->remove(*this);
}

NavAgentDef NavMeshAgent::def() const {
  return NavAgentDef{.name = object().name(),
                     .position = toMesh(object().position()),
                     .radius = radius,
                     .height = height,
                     .speed = speed,
                     .acceleration = acceleration,
                     .angularSpeed = angularSpeed,
                     .stoppingDistance = stoppingDistance,
                     .yaw = object().eulerAngles().y};
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  // Without an id the target cannot be checked against a mesh, so true means only that it was
  // stored. A later call overwrites it, and place() hands over the last one.
  if (!id || !nav()) {
    hasPending = true;
    pending = target;
    return true;
  }
  return nav()->setDestination(id, target);
}

void NavMeshAgent::ResetPath() {
  // A parked target has to go too, or place() would still send the agent there.
  hasPending = false;
  if (id && nav()) nav()->clearDestination(id);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  if (!id || !nav()) return false;
  if (!nav()->warp(id, toMesh(position))) return false;
  lastPosition = fromMesh(nav()->position(id));
  object().setPosition(lastPosition);
  return true;
}

float NavMeshAgent::remainingDistance() const {
  return id && nav() ? nav()->remainingDistance(id) : 0.0f;
}

bool NavMeshAgent::hasPath() const { return id && nav() && nav()->hasDestination(id); }

bool NavMeshAgent::hasArrived() const { return id && nav() && nav()->hasArrived(id); }

glm::vec3 NavMeshAgent::destination() const {
  return id && nav() ? fromMesh(nav()->destination(id)) : object().position();
}

glm::vec3 NavMeshAgent::velocity() const {
  return id && nav() ? nav()->velocity(id) : glm::vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
  const NavigationSystem* system = world().system<NavigationSystem>();
  return id && nav() &&
         nav()->isOnMesh(system ? system->mesh() : NavMeshId{}, nav()->position(id), 0.5f);
}

}  // namespace engine
