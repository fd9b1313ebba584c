#include "engine/components/physics/TransformChain.h"

#include <cstring>

#include "engine/core/Object.h"

namespace engine {

namespace {
// Bit for bit: the same bits make the same world transform (a +0 against a -0 only costs
// a recomputation), and ten floats compare as a few words.
static_assert(sizeof(Transform) == 10 * sizeof(float), "a Transform is ten floats, no padding");
bool same(const Transform& a, const Transform& b) {
  return std::memcmp(&a, &b, sizeof(Transform)) == 0;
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
