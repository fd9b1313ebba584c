#pragma once
// Helpers shared by the web tests: draining the main queue the way the main loop does.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/MainQueue.h"

namespace fdtest {

/// Drains the main queue until `ready` holds. The deadline only keeps a broken build
/// from hanging the suite; no test depends on how long anything takes.
inline bool drainUntil(const std::function<bool()>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::MainQueue::instance().drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Waits, without draining, until a worker has posted something to the main queue.
inline bool waitForPost() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (engine::MainQueue::instance().empty()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace fdtest
