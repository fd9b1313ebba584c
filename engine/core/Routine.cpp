#include "engine/core/Routine.h"

#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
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
Scheduler& sched() {
  Scheduler* s = Scheduler::current();
  assert(s && "co_await outside a World: create an engine::World before starting routines");
  return *s;
}
}  // namespace

bool RoutineRef::running() const { return id && Scheduler::current() && Scheduler::current()->running(id); }

void RoutineRef::await_suspend(Routine::Handle h) const {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Routine;
  w.routineId = id;
  w.afterFrame = sched().time().frameCount;
}

void wait::await_suspend(Routine::Handle h) const {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Seconds;
  w.wakeAt = sched().time().time + seconds;
  w.afterFrame = sched().time().frameCount;
}

void nextFrame::await_suspend(Routine::Handle h) const {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Frame;
  w.afterFrame = sched().time().frameCount;
}

void waitUntil::await_suspend(Routine::Handle h) {
  WaitState& w = h.promise().wait;
  w = {};
  w.kind = WaitState::Kind::Until;
  w.until = std::move(condition);
  w.afterFrame = sched().time().frameCount;
}

}  // namespace engine
