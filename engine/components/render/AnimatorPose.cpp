/*
 * Copies the pose of an object's Animator into plain parts, emptying the list first so that a
 * false return leaves no stale parts.
 */
#include "engine/components/render/AnimatorPose.h"

#include "engine/components/animation/Animator.h"
#include "engine/core/Object.h"

namespace engine {

bool readAnimatorPose(const Object& o, std::vector<PosedPart>& out) {
  out.clear();
  const Animator* a = o.get<Animator>();
  if (!a || !a->runtime()) return false;
  for (const auto& [name, p] : a->runtime()->pose())
    out.push_back({name, p.position, p.rotationDeg});
  return true;
}

}  // namespace engine
