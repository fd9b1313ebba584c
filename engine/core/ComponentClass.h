#pragma once
// A small dense number for each concrete component class, given the first time an
// object of that class is attached. Lookups by type (Object::get, getAllInChildren)
// remember per number whether the class is a T, so that the class hierarchy is walked
// once per pair of classes instead of once per component per lookup.

#include <atomic>
#include <cstdint>
#include <typeinfo>

namespace engine {

class ComponentClass {
 public:
  /// How many classes get a number; later classes get kNone and are looked up the slow way.
  static constexpr int kMax = 1024;
  static constexpr int kNone = -1;
  /// The number of the class `t` (the same for every call with that class), or kNone.
  static int indexOf(const std::type_info& t);
};

/// Whether a class number is known to be a T: one per T and class number.
enum class ClassVerdict : uint8_t { Unknown = 0, Is = 1, IsNot = 2 };

}  // namespace engine
