#pragma once
// The local ad network's own thread: runs tasks at their due moment, in order of due
// time and, for equal times, in the order posted. The ad events are raised here, as a
// real network raises them off the main thread.
//
// Time runs in one of two ways. Free-running (the default): real time. Driven: the
// main loop advances the clock once a frame (advanceTo) and waits until every task
// due by then has run, so a run with a fixed frame time sees each event in the same
// frame every time.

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

  /// Runs `task` on the thread `delaySeconds` (>= 0) from now. Any thread.
  void post(double delaySeconds, std::function<void()> task);
  /// Switches to driven time, starting at `seconds`. Before the first post.
  void drive(double seconds);
  /// Driven time: moves the clock to `seconds` (never back) and returns once every task
  /// due by then has run. Not from the thread itself.
  void advanceTo(double seconds);
  /// Stops the thread; later posts are dropped. Not from the thread itself.
  void stop();

 private:
  void run();
  double now() const;  // with mutex_ held
  bool dueTask() const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<std::pair<double, std::uint64_t>, std::function<void()>> tasks_;
  std::uint64_t nextSeq_ = 0;
  bool stopping_ = false;
  bool driven_ = false;
  bool running_ = false;  // a task is being run
  double drivenNow_ = 0;
  std::thread thread_;
};

}  // namespace engine
