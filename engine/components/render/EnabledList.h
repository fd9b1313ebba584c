#pragma once
// The components of one type that are enabled and active now, in the order they became
// so, kept by the components themselves (onEnable adds, onDisable removes). Systems that
// visit every renderer each frame read this instead of searching the whole hierarchy.

#include <algorithm>
#include <vector>

namespace engine {

class World;

template <class T>
class EnabledList {
 public:
  /// Adds `c` (called from its onEnable).
  static void add(T* c) { items().push_back(c); }
  /// Removes `c` (called from its onDisable); nothing when it is not listed.
  static void remove(T* c) {
    auto& v = items();
    if (auto it = std::find(v.begin(), v.end(), c); it != v.end()) v.erase(it);
  }
  /// Every listed component, of every World, in order.
  static const std::vector<T*>& all() { return items(); }
  /// The listed components whose object belongs to `world`, appended to `out` in order.
  static void of(const World& world, std::vector<T*>& out) {
    for (T* c : items())
      if (&c->world() == &world) out.push_back(c);
  }

 private:
  static std::vector<T*>& items() {
    static std::vector<T*> v;
    return v;
  }
};

}  // namespace engine
