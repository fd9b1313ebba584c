/*
 * Collects work under a lock and runs it in batches with the lock released.
 */
#include "engine/core/MainQueue.h"

namespace engine {

void MainQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

int MainQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // The swap leaves pending_ empty, and running outside the lock lets work call post() without
    // deadlock.
    batch.swap(pending_);
  }
  for (auto& w : batch) w();
  return static_cast<int>(batch.size());
}

bool MainQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

MainQueue& MainQueue::instance() {
  static MainQueue q;
  return q;
}

}  // namespace engine
