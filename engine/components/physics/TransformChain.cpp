#include "engine/components/physics/TransformChain.h"

#include "engine/core/Object.h"

namespace engine {

namespace {
bool same(const Transform& a, const Transform& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}
}  // namespace

bool TransformChain::unchanged(const Object& o) const {
  if (depth_ == 0) return false;
  const Object* at = &o;
  for (int i = 0; i < depth_; ++i, at = at->parent())
    if (at != objects_[i] || !same(at->local(), locals_[i])) return false;
  return at == nullptr;  // no new parent above the recorded ones
}

void TransformChain::record(const Object& o) {
  depth_ = 0;
  for (const Object* at = &o; at; at = at->parent()) {
    if (depth_ == kMaxDepth) {
      depth_ = 0;
      return;
    }
    objects_[depth_] = at;
    locals_[depth_] = at->local();
    ++depth_;
  }
}

}  // namespace engine
