#pragma once
// Pairs of colliders that touch, step after step: what began, went on and ended.
//
// A pair is two slot indices, the lower first, packed in one 64-bit key so that sorting
// the keys orders pairs by (lower, higher) and makes the event order independent of
// Bullet's pair cache layout. Storage is reused from step to step: once warm, a step
// allocates nothing.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::bullet {

class ContactTracker {
 public:
  enum class Change : uint8_t { Began, Continued, Ended };

  static uint64_t key(uint32_t slotA, uint32_t slotB) {
    if (slotA > slotB) std::swap(slotA, slotB);
    return (uint64_t{slotA} << 32) | slotB;
  }
  static uint32_t lower(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
  static uint32_t higher(uint64_t key) { return static_cast<uint32_t>(key); }

  /// Starts collecting this step's touching pairs.
  void begin() { current_.clear(); }
  /// Records a pair touching in this step (duplicates are fine).
  void add(uint64_t pairKey) { current_.push_back(pairKey); }

  /// Compares this step's pairs with the last step's and calls
  /// emit(Change, pairKey) for each pair in key order; then this step becomes the last.
  template <class Emit>
  void finish(Emit&& emit);

  /// Drops every pair that involves `slot` without reporting an end (a collider that
  /// was disabled or destroyed sends no exit).
  void forget(uint32_t slot);

 private:
  void sortCurrent();

  std::vector<uint64_t> previous_;  // sorted, unique
  std::vector<uint64_t> current_;   // sorted, unique after sortCurrent()
};

template <class Emit>
void ContactTracker::finish(Emit&& emit) {
  sortCurrent();
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
      emit(Change::Ended, previous_[i++]);
    } else if (i == previous_.size() || current_[j] < previous_[i]) {
      emit(Change::Began, current_[j++]);
    } else {
      emit(Change::Continued, current_[j++]);
      ++i;
    }
  }
  previous_.swap(current_);
}

}  // namespace engine::bullet
