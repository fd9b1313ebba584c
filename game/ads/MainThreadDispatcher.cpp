#include "game/ads/MainThreadDispatcher.h"

#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {
namespace {

// The queue outlives any one dispatcher so that a network thread never touches a
// component; `owner` says whether a dispatcher exists to drain it.
struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
  MainThreadDispatcher* owner = nullptr;
};

Queue& queue() {
  static Queue q;
  return q;
}

const char* kMissing =
    "MainThreadDispatcher: no object carries a MainThreadDispatcher (the AdStack template has "
    "one): "
    "the work is dropped";

engine::Object& rootOf(engine::Object& o) {
  engine::Object* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
  MainThreadDispatcher* d;
  {
    std::lock_guard lock(queue().mutex);
    d = queue().owner;
  }
  if (!d) engine::log(kMissing);
  return d;
}

bool MainThreadDispatcher::Exists() {
  std::lock_guard lock(queue().mutex);
  return queue().owner != nullptr;
}

bool MainThreadDispatcher::Enqueue(std::function<void()> work) {
  {
    std::lock_guard lock(queue().mutex);
    if (queue().owner) {
      queue().items.push_back(std::move(work));
      return true;
    }
  }
  engine::log(kMissing);
  return false;
}

void MainThreadDispatcher::awake() {
  {
    std::lock_guard lock(queue().mutex);
    queue().owner = this;
  }
  world().dontDestroyOnLoad(&rootOf(object()));
}

void MainThreadDispatcher::update() { Drain(); }

void MainThreadDispatcher::Drain() {
  for (;;) {
    std::function<void()> item;
    {
      std::lock_guard lock(queue().mutex);
      if (queue().items.empty()) return;
      item = std::move(queue().items.front());
      queue().items.pop_front();
    }
    item();
  }
}

void MainThreadDispatcher::onDestroy() {
  std::lock_guard lock(queue().mutex);
  if (queue().owner != this) return;
  queue().owner = nullptr;
  // Work queued for a world that is going away must not run in the next one.
  queue().items.clear();
}

}  // namespace game
