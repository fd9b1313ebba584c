/*
 * Sorts and deduplicates the current keys for the merge in finish, and removes a slot's pairs from
 * the previous list, keeping its order.
 */
#include "engine/backends/bullet/ContactTracker.h"

#include <algorithm>

namespace engine::bullet {

void ContactTracker::sortCurrent() {
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void ContactTracker::forget(uint32_t slot) {
  std::erase_if(previous_, [slot](uint64_t k) { return lower(k) == slot || higher(k) == slot; });
}

}  // namespace engine::bullet
