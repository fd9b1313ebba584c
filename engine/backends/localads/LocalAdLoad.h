#pragma once
// The load state of one local ad object, safe from both threads: which load is the
// current one, whether it finished, whether the ad was destroyed.

#include <cstdint>
#include <mutex>

namespace engine {

class LocalAdLoad {
 public:
  /// Starts a new load, superseding any earlier one; returns its number, 0 once destroyed.
  std::uint64_t begin() {
    std::lock_guard lock(mutex_);
    if (destroyed_) return 0;
    loaded_ = false;
    return ++generation_;
  }
  /// Ends load `generation`; true when it still counts (then `ok` sets the loaded state).
  bool finish(std::uint64_t generation, bool ok) {
    std::lock_guard lock(mutex_);
    if (destroyed_ || generation != generation_) return false;
    loaded_ = ok;
    return true;
  }
  /// True once the current load succeeded and until consumed.
  bool loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
  }
  /// Marks a shown ad as used: it must be loaded again before the next show.
  void consume() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
  }
  /// Ends the ad: no load counts any more.
  void destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    loaded_ = false;
  }
  bool destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
  }

 private:
  mutable std::mutex mutex_;
  std::uint64_t generation_ = 0;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
