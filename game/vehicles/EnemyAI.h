#pragma once
// A family member following the mother on the navigation mesh: it walks while she is
// between `attack_Distance` and `walk_Distance` away and stands, facing her, otherwise.
// With `off` set, its first standing frame swaps it for `off2` and `off` 0.2 s later
// (the member has arrived: the seated or in-car version takes over).

#include "engine/components/animation/Animator.h"
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class EnemyAI : public engine::Component {
 public:
  /// Whom to follow; empty: the object tagged "Player", found at start.
  engine::ObjectRef playerTarget;
  /// The animation controller on the same object (found at start).
  engine::Handle<engine::Animator> anim;
  /// The navigation agent on the same object (found at start).
  engine::Handle<engine::NavMeshAgent> navAgent;
  /// Metres: walks only while the mother is nearer than this.
  float walk_Distance = 8.0f;
  /// Metres: stops when the mother is this near or nearer.
  float attack_Distance = 2.0f;
  /// Optional replacements once it has stopped.
  engine::ObjectRef off;
  engine::ObjectRef off2;

  void start() override;
  void update() override;
  /// The routine that swaps the follower for `off2` and `off` after 0.2 s.
  engine::Routine wait();

 private:
  bool started_ = false;
};

}  // namespace game
