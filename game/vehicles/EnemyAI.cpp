/*
 * Each frame compares the distance to the target with two limits, then either sends the agent
 * after it or stops the agent and turns in place. start() fills the handles that update() reads,
 * and started_ keeps update() idle until then. Agent and animator are each optional.
 */
#include "game/vehicles/EnemyAI.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/components/animation/Animator.h"
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void EnemyAI::start() {
  if (!playerTarget) playerTarget = world().findWithTag("Player");
  anim = object().get<engine::Animator>();
  navAgent = object().get<engine::NavMeshAgent>();
  started_ = true;
  if (!playerTarget)
    engine::log("EnemyAI " + object().path() + ": nothing to follow (no object tagged Player)");
}

void EnemyAI::update() {
  if (!started_) return;
  engine::Object* target = playerTarget.get();
  if (!target) return;
  glm::vec3 me = object().position();
  glm::vec3 her = target->position();
  float d = glm::distance(me, her);
  engine::NavMeshAgent* agent = navAgent.get();
  engine::Animator* a = anim.get();
  // Both limits are exclusive: with the defaults, exactly 2 m and exactly 8 m count as standing,
  // as does anything beyond 8 m.
  if (attack_Distance < d && d < walk_Distance) {
    if (agent) {
      agent->isStopped = false;
      agent->SetDestination(her);
    }
    if (a) a->SetFloat("Walk", 1.0f);
    return;
  }
  if (agent) agent->isStopped = true;
  if (a) a->SetFloat("Walk", 0.0f);
  glm::vec3 look(her.x - me.x, 0.0f, her.z - me.z);
  // With the target straight above or below, the flattened direction has no length and could not
  // be normalized.
  if (glm::dot(look, look) > 1e-8f) {
    // Left-handed look-at: the runtime's forward is +z.
    glm::quat wanted = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
    // A 0.02 s frame closes a tenth of the remaining angle; the cap prevents overshoot on long
    // frames.
    float t = std::min(1.0f, world().time().deltaTime * 5.0f);
    object().setRotation(glm::slerp(object().rotation(), wanted, t));
  }
  if (off) startRoutine(wait());
}

engine::Routine EnemyAI::wait() {
  co_await engine::wait(0.2);
  object().setActive(false);
  if (auto* o = off2.get()) o->setActive(true);
  if (auto* o = off.get()) o->setActive(true);
}

}  // namespace game
