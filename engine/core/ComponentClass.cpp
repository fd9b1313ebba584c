/*
 * Numbers component classes from 0 in the order they are first asked for, under a lock.
 */
#include "engine/core/ComponentClass.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

int ComponentClass::indexOf(const std::type_info& t) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, int> numbers;
  std::lock_guard lock(mutex);
  auto [it, added] = numbers.try_emplace(std::type_index(t), static_cast<int>(numbers.size()));
  // The 1025th class is stored as 1024 and reads as kNone.
  return it->second < kMax ? it->second : kNone;
}

}  // namespace engine
