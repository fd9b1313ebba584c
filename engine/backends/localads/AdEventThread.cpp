/*
 * A worker sleeps until the earliest entry of a map keyed by due time and sequence number falls
 * due, then runs it with the mutex released, so tasks may post more. wake_ rouses the worker;
 * idle_ lets advanceTo wait until nothing is due or running.
 */
#include "engine/backends/localads/AdEventThread.h"

#include <chrono>

namespace engine {
namespace {

double wallSeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// thread_ is declared last, so the mutex and the queue exist before run() uses them.
AdEventThread::AdEventThread() : thread_([this] { run(); }) {}

AdEventThread::~AdEventThread() { stop(); }

double AdEventThread::now() const { return driven_ ? drivenNow_ : wallSeconds(); }

bool AdEventThread::dueTask() const {
  return !tasks_.empty() && tasks_.begin()->first.first <= now();
}

void AdEventThread::post(double delaySeconds, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The sequence number keeps keys unique, so tasks due at the same time don't displace each
    // other.
    tasks_.emplace(std::make_pair(now() + (delaySeconds > 0 ? delaySeconds : 0), nextSeq_++),
                   std::move(task));
  }
  wake_.notify_one();
}

void AdEventThread::drive(double seconds) {
  std::lock_guard lock(mutex_);
  driven_ = true;
  drivenNow_ = seconds;
}

void AdEventThread::advanceTo(double seconds) {
  std::unique_lock lock(mutex_);
  if (!driven_) return;
  if (seconds > drivenNow_) drivenNow_ = seconds;
  // Most frames nothing falls due: leave the worker asleep.
  if (!running_ && !dueTask()) return;
  wake_.notify_one();
  // A task that posts another with no delay prolongs this wait: at 2.0 the new one is keyed 2.0
  // and already due.
  idle_.wait(lock, [&] { return stopping_ || (!running_ && !dueTask()); });
}

void AdEventThread::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  idle_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  // Dropped tasks may hold the last reference to an ad; release them off the lock.
  decltype(tasks_) dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
  }
}

void AdEventThread::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!dueTask()) {
      idle_.notify_all();
      if (tasks_.empty() || driven_) {
        // Driven time moves only in advanceTo, so a timeout would be no use here.
        wake_.wait(lock);
      } else {
        const double wait = tasks_.begin()->first.first - now();
        wake_.wait_for(lock, std::chrono::duration<double>(wait));
      }
      continue;
    }
    auto first = tasks_.begin();
    std::function<void()> task = std::move(first->second);
    // Erased before unlocking, since a post during the task may change the map.
    tasks_.erase(first);
    running_ = true;
    lock.unlock();
    task();
    task = nullptr;  // its captures die off the lock too
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace engine
