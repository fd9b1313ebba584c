/*
 * Each stay callback from traffic redirects its agent, disables the next point's box and starts a
 * timed routine that enables it again. Other objects, or traffic without an agent, change nothing.
 */
#include "game/course/NextDestination.h"

#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/components/physics/BoxCollider.h"

namespace game {

void NextDestination::onTriggerStay(engine::Collider& other) {
  engine::Object& traffic = other.object();
  if (!traffic.compareTag("Traffic")) return;
  auto* agent = traffic.get<engine::NavMeshAgent>();
  if (!agent) return;
  engine::Object* next = nextPoint.get();
  if (!next) return;
  agent->SetDestination(next->position());
  if (auto* box = next->get<engine::BoxCollider>()) box->setEnabled(false);
  startRoutine(enableCollider(1.0f));
}

engine::Routine NextDestination::enableCollider(float delay) {
  co_await engine::wait(delay);
  // Looked up afresh, as the point may be gone after the wait.
  if (engine::Object* next = nextPoint.get())
    if (auto* box = next->get<engine::BoxCollider>()) box->setEnabled(true);
}

}  // namespace game
