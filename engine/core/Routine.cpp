/*
 * Gives co_await its effect inside a routine: each await_suspend overwrites the WaitState in the
 * coroutine's promise with a kind, the current frame number and whatever else that kind needs.
 * Nothing is resumed here; the scheduler reads that state later. The waits reach the clock through
 * the promise's scheduler pointer, which Scheduler::start sets before the first resume.
 */
#include "engine/core/Routine.h"

#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to get at its type and text, then swallowed, so the routine counts as ended and its
    // waiters resume.
    throw;
  } catch (const std::exception& e) {
    log(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log("routine ended by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace {
Scheduler& sched(Routine::Handle h) {
  Scheduler* s = h.promise().scheduler;
  assert(s && "co_await in a routine that was not started: hand it to Component::startRoutine");
  return *s;
}
}  // namespace

bool RoutineRef::running() const { return id && scheduler && scheduler->running(id); }

void RoutineRef::await_suspend(Routine::Handle h) const {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Routine;
  w.routineId = id;
  w.afterFrame = sched(h).time().frameCount;
}

void wait::await_suspend(Routine::Handle h) const {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Seconds;
  // At game time 10.0, wait(0.5) gives 10.5; wait(0) gives 10.0, already reached, yet the frame
  // number below still holds it until a later frame.
  w.wakeAt = sched(h).time().time + seconds;
  w.afterFrame = sched(h).time().frameCount;
}

void nextFrame::await_suspend(Routine::Handle h) const {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Frame;
  w.afterFrame = sched(h).time().frameCount;
}

void waitUntil::await_suspend(Routine::Handle h) {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Until;
  w.until = std::move(condition);
  w.afterFrame = sched(h).time().frameCount;
}

}  // namespace engine
