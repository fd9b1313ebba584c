#pragma once
// Routines: resumable functions of a component, written as C++20 coroutines.
//
//   engine::Routine Splash::blink() {
//     while (true) {
//       co_await engine::wait(0.5f);        // seconds of game time
//       co_await engine::nextFrame();
//       co_await engine::waitUntil([this] { return ready; });
//     }
//   }
//   startRoutine(blink());
//
// A routine runs at once, in the caller's frame, up to its first wait, and resumes in
// step 6 of a later frame. Nothing resumes while the time scale is 0.
//
// A routine belongs to the component whose code it is: a member function of a component
// runs on that component, whoever starts it (Manager starting a level script's task gives
// the script the routine; so does a free function whose first parameter is a component
// reference). Any other routine (a lambda, a free function taking a pointer or nothing)
// belongs to the component that starts it. Destroying the owning component, or deactivating or
// destroying its object, stops the routine for good.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Component;
class Scheduler;

/// The component `x` is, when it is one (the object of a member function coroutine), else null.
template <class T>
Component* componentOf(T& x) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_base_of_v<Component, Plain>) return const_cast<Plain*>(&x);
  else return nullptr;
}

/// What a suspended routine waits for.
struct WaitState {
  enum class Kind { None, Seconds, Frame, Until, Routine };
  Kind kind = Kind::None;
  double wakeAt = 0;        // game time (Seconds)
  uint64_t afterFrame = 0;  // the frame of the suspension: resume only in a later frame
  std::function<bool()> until;
  uint64_t routineId = 0;  // Routine: the id of the routine waited for
};

/// The coroutine type of a routine. Move-only; hand it to Component::startRoutine.
class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Component* self = nullptr;       // the component whose member function this is, if any
    Scheduler* scheduler = nullptr;  // set when the routine is started
    promise_type() = default;
    /// A coroutine's parameters come here first; for a member function, its object.
    template <class First, class... Rest>
    explicit promise_type(First& first, Rest&...) : self(componentOf(first)) {}
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

/// A started routine, by id; reads as finished once it ended or was stopped. Awaiting it
/// resumes the awaiting routine as soon as it ends, in the same step of the same frame.
struct RoutineRef {
  uint64_t id = 0;
  const Scheduler* scheduler = nullptr;
  /// True while the routine is still running or waiting.
  bool running() const;
  bool await_ready() const { return !running(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

/// Waits `seconds` of game time (0 or tiny: the next frame).
struct wait {
  explicit wait(double seconds) : seconds(seconds) {}
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

/// Waits one frame.
struct nextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

/// Waits until the condition holds, tested once per frame (step 6) from the next frame on.
///
/// GCC 12 destroys the temporaries of a co_await expression twice. Capture only trivially
/// destructible things in a condition written inside the co_await (pointers, `this`,
/// numbers), or build the awaitable in a named local first:
///   engine::waitUntil done([dl] { return dl->done(); });   // dl a shared_ptr: fine here
///   co_await done;
struct waitUntil {
  explicit waitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const {}
};

}  // namespace engine
