#pragma once
// What an object's world transform was made from: the object and its parents with their
// local transforms. While none of them changed, the world transform is the one computed
// then, so a physics step need not compute it again for an object that did not move.

#include "engine/core/Transform.h"

namespace engine {

class Object;

class TransformChain {
 public:
  /// True when `o`, its parents and their local transforms are those last recorded.
  bool unchanged(const Object& o) const;
  /// Records `o`'s chain (a chain deeper than kMaxDepth is never reported unchanged).
  void record(const Object& o);
  /// Forgets the recorded chain.
  void clear() { depth_ = 0; }

 private:
  static constexpr int kMaxDepth = 8;
  int depth_ = 0;  // 0: nothing recorded
  const Object* objects_[kMaxDepth] = {};
  Transform locals_[kMaxDepth];
};

}  // namespace engine
