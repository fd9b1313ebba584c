// The timing rules of routines, delayed calls and fixed steps.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"

using namespace engine;

namespace {

// Steps a World frame by frame with chosen time steps and checks when routines, named delayed
// calls and fixed steps come due. Waiter is the witness: routines leave a label with the frame
// number in marks, Ping counts the calls made by name, and fixedUpdate counts fixed steps. The
// Timing fixture registers Waiter with its Ping operation before it creates the object, because
// the delayed calls give the operation as a string.
struct Waiter : Component {
  std::vector<std::pair<std::string, uint64_t>> marks;  // label, frame
  int calls = 0;
  int fixed = 0;
  void mark(std::string s) { marks.emplace_back(std::move(s), world().time().frameCount); }
  void Ping() { ++calls; }
  void fixedUpdate() override { ++fixed; }
};

class Timing : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry::instance().add<Waiter>("Waiter").op("Ping", &Waiter::Ping);
    obj = w.create("W");
    c = obj->addComponent<Waiter>();
  }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) w.frame(dt);
  }
  World w{WorldContext{&Registry::instance(), {}}};
  Object* obj = nullptr;
  Waiter* c = nullptr;
};

Routine waitThenMark(Waiter* c, double t) {
  c->mark("begin");
  co_await engine::wait(t);
  c->mark("end");
}

TEST_F(Timing, TinyWaitResumesNextFrame) {
  frames(1);
  // Added to a clock that reads about 1/60, 1e-22 is lost in the rounding of a double, so the wait
  // is due at the very time it starts. It must still last until the next frame.
  c->startRoutine(waitThenMark(c, 1e-22));
  ASSERT_EQ(c->marks.size(), 1u) << "runs at once up to its first wait";
  uint64_t f0 = c->marks[0].second;
  frames(1);
  ASSERT_EQ(c->marks.size(), 2u);
  EXPECT_EQ(c->marks[1].second, f0 + 1);
}

TEST_F(Timing, ZeroWaitAndNextFrameResumeNextFrame) {
  frames(1);
  c->startRoutine(waitThenMark(c, 0));
  // The component comes in as a parameter because parameters are copied into the coroutine's
  // frame. Captures would stay in the lambda object, which would then have to outlive the routine.
  auto r = [](Waiter* w) -> Routine {
    co_await nextFrame();
    w->mark("next");
  };
  c->startRoutine(r(c));
  frames(1);
  EXPECT_EQ(c->marks.size(), 3u);
}

TEST_F(Timing, WaitUnderTimeScaleZeroResumesOnlyAfterTimeRunsAgainAndOnTime) {
  frames(1);
  w.time().timeScale = 0;
  double t0 = w.time().time;
  c->startRoutine(waitThenMark(c, 2.0));
  frames(600);
  EXPECT_EQ(c->marks.size(), 1u) << "nothing resumes while time is stopped";
  w.time().timeScale = 1;
  int n = 0;
  // 2 s need about 120 frames; the bound of 1000 turns a routine that never resumes into a failed
  // assertion instead of an endless loop.
  while (c->marks.size() == 1 && n < 1000) {
    frames(1);
    ++n;
  }
  ASSERT_EQ(c->marks.size(), 2u);
  EXPECT_GE(w.time().time, t0 + 2.0);
  EXPECT_LT(w.time().time, t0 + 2.0 + 1.0 / 60 + 1e-9)
      << "resumes in the first frame past the wait";
}

TEST_F(Timing, DeactivatingStopsRoutinesForGood) {
  c->startRoutine(waitThenMark(c, 0.5));
  obj->setActive(false);
  obj->setActive(true);
  // 120 frames are 2 s, well past the 0.5 s wait, so a routine revived by the reactivation would
  // have left its second mark.
  frames(120);
  EXPECT_EQ(c->marks.size(), 1u);
}

TEST_F(Timing, DisablingTheComponentKeepsRoutinesRunning) {
  c->startRoutine(waitThenMark(c, 0.5));
  c->setEnabled(false);
  frames(60);
  EXPECT_EQ(c->marks.size(), 2u);
}

TEST_F(Timing, RoutineWaitsForAnotherRoutine) {
  auto outer = [](Waiter* w) -> Routine {
    RoutineRef inner = w->startRoutine(waitThenMark(w, 0.25));
    co_await inner;
    w->mark("after");
  };
  c->startRoutine(outer(c));
  frames(30);
  ASSERT_EQ(c->marks.size(), 3u);
  EXPECT_EQ(c->marks[2].first, "after");
}

TEST_F(Timing, AwaitingARoutineResumesInTheStepItEnds) {
  // The awaiting routine is listed before the one it waits for, so a scheduler that only
  // looks once per pass would see it finish too late.
  auto outer = [](Waiter* w) -> Routine {
    co_await engine::nextFrame();
    RoutineRef inner = w->startRoutine(waitThenMark(w, 0.1));
    co_await inner;
    w->mark("after");
    RoutineRef second = w->startRoutine(waitThenMark(w, 0.1));
    co_await second;
    w->mark("after second");
  };
  frames(1);
  c->startRoutine(outer(c));
  frames(40);
  // The marks are begin, end, after, begin, end, after second. Entries 1 and 2 must carry the same
  // frame number, and so must 4 and 5.
  ASSERT_EQ(c->marks.size(), 6u);
  EXPECT_EQ(c->marks[2].first, "after");
  EXPECT_EQ(c->marks[2].second, c->marks[1].second)
      << "resumed in the frame the awaited routine ended";
  EXPECT_EQ(c->marks[5].first, "after second");
  EXPECT_EQ(c->marks[5].second, c->marks[4].second);
}

// A component whose member routine another component starts (as the level manager starts
// a level script's task).
struct Task : Component {
  // Points at a counter outside the component, so that the test can still read it once the
  // component is gone.
  int* steps = nullptr;
  Routine run() {
    ++*steps;
    co_await engine::wait(0.1);
    ++*steps;
  }
};

TEST_F(Timing, AMemberRoutineEndsWithItsOwnComponentNotWithItsStarter) {
  const std::vector<std::pair<const char*, std::function<void(World&, Task&)>>> ends = {
      {"component destroyed", [](World& w, Task& t) { w.destroy(&t); }},
      {"object destroyed", [](World& w, Task& t) { w.destroy(&t.object()); }},
      {"object deactivated", [](World&, Task& t) { t.object().setActive(false); }},
  };
  for (const auto& [how, end] : ends) {
    SCOPED_TRACE(how);
    int steps = 0;
    bool callerWentOn = false;
    auto* task = w.create("Script")->addComponent<Task>();
    task->steps = &steps;
    auto caller = [](Waiter* c, Task* t, bool* wentOn) -> Routine {
      RoutineRef r = c->startRoutine(t->run());
      co_await r;
      *wentOn = true;
    };
    c->startRoutine(caller(c, task, &callerWentOn));
    ASSERT_EQ(steps, 1);
    end(w, *task);
    frames(30);
    EXPECT_EQ(steps, 1)
        << "the task's routine never runs again (and never touches a freed component)";
    EXPECT_TRUE(callerWentOn) << "the routine waiting for it goes on";
  }
  // The starter's own end leaves the member routine running on its component.
  int steps = 0;
  auto* task = w.create("Script")->addComponent<Task>();
  task->steps = &steps;
  Object* starter = w.create("Starter");
  starter->addComponent<Waiter>()->startRoutine(task->run());
  w.destroy(starter);
  frames(30);
  EXPECT_EQ(steps, 2);
}

TEST_F(Timing, WaitUntilTestsOncePerFrame) {
  bool flag = false;
  auto r = [](Waiter* w, bool* f) -> Routine {
    co_await waitUntil([f] { return *f; });
    w->mark("seen");
  };
  c->startRoutine(r(c, &flag));
  frames(5);
  EXPECT_TRUE(c->marks.empty());
  flag = true;
  frames(1);
  EXPECT_EQ(c->marks.size(), 1u);
}

TEST_F(Timing, StopAllRoutinesFromInsideARoutineIsSafe) {
  auto r = [](Waiter* w) -> Routine {
    co_await nextFrame();
    // Stopping does not cut off the running step: the routine goes on to its next co_await and is
    // not resumed from there.
    w->stopAllRoutines();
    w->mark("still running this step");
    co_await nextFrame();
    w->mark("never");
  };
  c->startRoutine(r(c));
  frames(3);
  ASSERT_EQ(c->marks.size(), 1u);
}

TEST_F(Timing, DelayedCallsCountGameTimeContinueWhileDisabledAndEndWithTheObject) {
  c->invoke("Ping", 1.0);
  c->setEnabled(false);
  // 59 frames make about 0.983 s, just short of the 1 s delay; the two after them pass it.
  frames(59);
  EXPECT_EQ(c->calls, 0);
  frames(2);
  EXPECT_EQ(c->calls, 1);
  c->invokeRepeating("Ping", 0.5, 0.5);
  // 61 frames make about 1.017 s, which holds the calls due at 0.5 s and 1.0 s, so the count goes
  // from 1 to 3.
  frames(61);
  EXPECT_EQ(c->calls, 3);
  c->cancelInvoke("Ping");
  frames(60);
  EXPECT_EQ(c->calls, 3);
  c->invokeRepeating("Ping", 0.1, 0.1);
  Handle<Waiter> h(c);
  frames(6);
  int seen = c->calls;
  EXPECT_GT(seen, 3);
  w.destroy(obj);
  frames(30);
  EXPECT_FALSE(h) << "the call ended with its object";
}

TEST_F(Timing, FixedStepsFollowTheAccumulator) {
  frames(51, 1.0f / 60);  // 51/60 s = 0.85 s: 42 steps of 0.02, none in the first frame
  EXPECT_EQ(c->fixed, 42);
  w.time().timeScale = 0;
  int before = c->fixed;
  frames(30);
  EXPECT_EQ(c->fixed, before) << "no fixed step while time is stopped";
}

TEST_F(Timing, FrameTimeIsClampedThenScaled) {
  w.time().timeScale = 0.5f;
  w.frame(2.0f);
  // The 2 s step is cut to 0.333 s first and then halved to about 0.167 s. Scaling first would
  // give 1 s, cut to 0.333 s, so the result shows the order.
  EXPECT_NEAR(w.time().deltaTime, 0.333f * 0.5f, 1e-6);
}

}  // namespace
