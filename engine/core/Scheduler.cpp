/*
 * Keeps started routines and delayed calls in two vectors and advances both once per run(). Code
 * resumed or called from here may start, stop or schedule more, so the loops go by index and
 * stopping only marks an entry. Entries are erased in compact() alone, at the end of run(), which
 * keeps indices valid until then. Each object's routineCount must match its entries not yet
 * stopped.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Scheduler::~Scheduler() {
  for (Entry& e : routines_)
    if (e.handle) e.handle.destroy();
}

RoutineRef Scheduler::start(Component& caller, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return {};
  Component& owner = h.promise().self ? *h.promise().self : caller;
  h.promise().scheduler = this;
  if (!owner.object().activeInHierarchy()) {
    log("routine not started: object " + owner.object().path() + " is inactive");
    h.destroy();
    return {};
  }
  uint64_t id = nextId_++;
  // Listed and counted before the first resume, so the routine can already be found, and stopped,
  // by its id while it runs.
  routines_.push_back(Entry{id, h, Handle<Component>(&owner), &owner.object()});
  owner.object().routineCount++;
  resume(routines_.back());
  return RoutineRef{id, this};
}

void Scheduler::resume(Entry& entry) {
  // Copied first: the reference may dangle once the routine starts another and the vector
  // reallocates.
  uint64_t id = entry.id;
  Routine::Handle h = entry.handle;
  stack_.push_back(id);
  // Cleared so that the wait just finished cannot be matched again while the routine runs.
  h.promise().wait = {};
  h.resume();
  stack_.pop_back();
  // The vector may have grown while the routine ran: find the entry again.
  auto it =
      std::find_if(routines_.begin(), routines_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == routines_.end()) return;
  if (it->stopped || it->handle.done()) {
    // Only a routine that ran to its end wakes its waiters here. Those of a stopped one become due
    // in a run() of a later frame, when running() reports false.
    bool ended = !it->stopped;
    finish(*it);
    if (ended) resumeWaiters(id);
  }
}

void Scheduler::resumeWaiters(uint64_t id) {
  // Index loop: a resumed routine may start others (the vector grows) or end more.
  for (size_t i = 0; i < routines_.size(); ++i) {
    Entry& e = routines_[i];
    if (e.stopped || !e.handle) continue;
    const WaitState& w = e.handle.promise().wait;
    if (w.kind != WaitState::Kind::Routine || w.routineId != id) continue;
    // The owner is gone, so resuming would run a member function on a destroyed component.
    if (!e.owner) {
      stop(e.id);
      continue;
    }
    resume(e);
  }
}

void Scheduler::finish(Entry& e) {
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
  // stop() has already lowered the count for a stopped entry; lowering it again would make
  // stopObject return too early.
  if (!e.stopped && e.object) e.object->routineCount--;
  e.stopped = true;
}

void Scheduler::stop(uint64_t id) {
  for (Entry& e : routines_) {
    if (e.id != id || e.stopped) continue;
    if (e.object) e.object->routineCount--;
    e.stopped = true;
    // A routine that stops itself is destroyed once its resume returns.
    bool onStack = std::find(stack_.begin(), stack_.end(), id) != stack_.end();
    if (!onStack && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
    return;
  }
}

bool Scheduler::running(uint64_t id) const {
  for (const Entry& e : routines_)
    if (e.id == id) return !e.stopped;
  return false;
}

void Scheduler::stopObject(Object& o) {
  // Spares the scan of all routines for an object that has none.
  if (o.routineCount == 0) return;
  for (Entry& e : routines_)
    if (!e.stopped && e.object == &o) stop(e.id);
}

void Scheduler::stopComponent(Component& c, uint64_t except) {
  for (Entry& e : routines_)
    if (!e.stopped && e.id != except && e.owner.get() == &c) stop(e.id);
}

bool Scheduler::due(const WaitState& w) const {
  // Checked before the kind, so a routine suspended in frame 7 resumes in frame 8 at the earliest,
  // even if its condition already holds.
  if (time_.frameCount <= w.afterFrame) return false;
  switch (w.kind) {
    case WaitState::Kind::Seconds:
      return time_.time >= w.wakeAt;
    case WaitState::Kind::Frame:
      return true;
    case WaitState::Kind::Until:
      // An empty condition counts as met; calling an empty std::function would throw.
      return !w.until || w.until();
    case WaitState::Kind::Routine:
      return !running(w.routineId);
    case WaitState::Kind::None:
      return true;
  }
  return true;
}

void Scheduler::run() {
  if (time_.timeScale == 0.0f) return;
  // Routines started during this pass are already past their first wait: leave them.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = routines_[i];
    if (e.stopped) continue;
    if (!e.owner) {  // the component is gone
      stop(e.id);
      continue;
    }
    // Indexed anew because a waitUntil condition runs inside due() and may start a routine, which
    // can move the entries.
    if (due(e.handle.promise().wait)) resume(routines_[i]);
  }
  runCalls();
  compact();
}

void Scheduler::invoke(Component& c, std::string op, double delay, double interval, bool repeat) {
  // A negative interval becomes 0, so the due time never steps backwards.
  calls_.push_back(Call{Handle<Component>(&c), std::move(op), time_.time + delay,
                        repeat ? std::max(interval, 0.0) : 0.0, repeat});
}

void Scheduler::cancelInvoke(Component& c, std::string_view op) {
  // An empty op matches every call of the component.
  for (Call& k : calls_)
    if (k.target.get() == &c && (op.empty() || k.op == op)) k.cancelled = true;
}

bool Scheduler::isInvoking(const Component& c, std::string_view op) const {
  for (const Call& k : calls_)
    if (!k.cancelled && k.target.get() == &c && (op.empty() || k.op == op)) return true;
  return false;
}

void Scheduler::runCalls() {
  // Calls added by an operation during this pass wait for the next run(), even with no delay.
  size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled) continue;
    Component* c = calls_[i].target.get();
    if (!c || c->object().destroyPending()) {
      calls_[i].cancelled = true;
      continue;
    }
    if (time_.time < calls_[i].due) continue;
    // Copied, and the entry updated before the call, because the operation may add calls and move
    // the vector, or cancel this very one.
    std::string op = calls_[i].op;
    if (calls_[i].repeat) {
      // An interval of 0 runs once a frame.
      calls_[i].due += calls_[i].interval;
      // Missed repeats are dropped, not caught up. With interval 0.5 and due 1.0, a run at 1.2
      // sets 1.5; a run at 2.0 would also get 1.5, already past, so it sets 2.5.
      if (calls_[i].due <= time_.time) calls_[i].due = time_.time + calls_[i].interval;
    } else {
      calls_[i].cancelled = true;
    }
    if (types_) types_->callOperation(*c, op);
    else
      log("delayed call: " + std::string(c->typeName()) + "." + op +
          ": this world knows no operations");
  }
}

void Scheduler::compact() {
  // A stopped routine that is still on the resume stack keeps its handle, and so its entry, until
  // resume() finishes it.
  std::erase_if(routines_, [](const Entry& e) { return e.stopped && !e.handle; });
  std::erase_if(calls_, [](const Call& k) { return k.cancelled; });
}

}  // namespace engine
