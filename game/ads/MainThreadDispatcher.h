#pragma once
// The main-thread dispatch queue: work handed over from any thread (the ad network's
// events) runs on the main thread, in arrival order, during this component's update.
// One persistent object carries it (the ad stack); it registers itself when created.

#include <functional>

#include "engine/core/Component.h"

namespace game {

class MainThreadDispatcher : public engine::Component {
 public:
  /// The live dispatcher, or nullptr after logging that no object carries one. Main thread.
  static MainThreadDispatcher* Instance();
  /// True while some object carries a live dispatcher. Any thread.
  static bool Exists();
  /// Adds `work` to the queue. Any thread. Without a live dispatcher the work is dropped
  /// with one log line naming the missing object; returns false then.
  static bool Enqueue(std::function<void()> work);

  void awake() override;
  void update() override;
  void onDestroy() override;

  /// Runs every queued item, in arrival order, until the queue is empty (items queued
  /// while draining included). The lock is held only while taking items out. Main thread.
  void Drain();
};

}  // namespace game
