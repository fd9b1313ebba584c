#pragma once
// A queue of work handed to the main thread. Any thread may post; the main loop
// drains it once per frame (frame order step 1, before input is read), so work
// posted by a worker runs in a frame, on the main thread, in the order posted.
// The lock is held only while adding and while taking the batch out.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
 public:
  /// Adds work to run on the main thread. Safe from any thread.
  void post(std::function<void()> work);
  /// Runs every piece of work posted before this call, in order. Main thread only.
  /// Work posted while draining runs at the next drain. Returns how many ran.
  int drain();
  /// True when nothing is waiting.
  bool empty() const;

  /// The process-wide queue that services hand their completions to.
  static MainQueue& instance();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
