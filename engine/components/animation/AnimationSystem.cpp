/*
 * Keeps a dense list of animators and advances each one by the frame's time. Every listed animator
 * stores its own position in systemIndex, with -1 for unlisted, which makes adding twice harmless
 * and removal constant-time.
 */
#include "engine/components/animation/AnimationSystem.h"

#include "engine/components/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : System(SystemOrder::Animation), world_(world) {
  world_.addSystem(this);
}

AnimationSystem::~AnimationSystem() {
  world_.removeSystem(this);
  for (Animator* a : animators_) a->systemIndex = -1;
}

void AnimationSystem::add(Animator& a) {
  if (a.systemIndex >= 0) return;
  a.systemIndex = static_cast<int>(animators_.size());
  animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
  if (a.systemIndex < 0) return;
  size_t i = static_cast<size_t>(a.systemIndex);
  // The last animator fills the gap, so list order is not kept. With A, B, C, removing A leaves C,
  // B.
  animators_[i] = animators_.back();
  animators_[i]->systemIndex = static_cast<int>(i);
  animators_.pop_back();
  // This must come last: when the removed animator is itself the last entry, the line that
  // renumbers the moved one has just written its old index back.
  a.systemIndex = -1;
}

void AnimationSystem::afterUpdate(float dt) {
  if (dt <= 0.0f) return;
  for (Animator* a : animators_) a->advance(dt);
}

}  // namespace engine
