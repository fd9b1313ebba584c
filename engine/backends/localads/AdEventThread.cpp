#include "engine/backends/localads/AdEventThread.h"

namespace engine {

AdEventThread::AdEventThread() : thread_([this] { run(); }) {}

AdEventThread::~AdEventThread() { stop(); }

void AdEventThread::post(double delaySeconds, std::function<void()> task) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(std::make_pair(due, nextSeq_++), std::move(task));
  }
  wake_.notify_one();
}

void AdEventThread::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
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
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    if (first->first.first > Clock::now()) {
      wake_.wait_until(lock, first->first.first);
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    lock.unlock();
    task();
    task = nullptr;  // its captures die off the lock too
    lock.lock();
  }
}

}  // namespace engine
