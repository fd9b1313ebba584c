#pragma once
// The local ad network's own thread: runs tasks at their due moment (real time), in
// order of due time and, for equal times, in the order posted. The ad events are
// raised here, as a real network raises them off the main thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

class AdEventThread {
 public:
  AdEventThread();
  /// Stops and joins; tasks not yet run are dropped.
  ~AdEventThread();
  AdEventThread(const AdEventThread&) = delete;
  AdEventThread& operator=(const AdEventThread&) = delete;

  /// Runs `task` on the thread `delaySeconds` (real time, >= 0) from now. Any thread.
  void post(double delaySeconds, std::function<void()> task);
  /// Stops the thread; later posts are dropped. Not from the thread itself.
  void stop();

 private:
  void run();

  using Clock = std::chrono::steady_clock;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks_;
  std::uint64_t nextSeq_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
