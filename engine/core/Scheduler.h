#pragma once
// The routines and delayed calls of a World, resumed in step 6 of the frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class ComponentTypes;
class Object;
struct Time;

class Scheduler {
 public:
  /// `types` calls delayed operations by name (nullptr: none can be called).
  Scheduler(const Time& time, const ComponentTypes* types) : time_(time), types_(types) {}
  ~Scheduler();

  /// Starts a routine for `caller`; it runs on the component whose member function it is,
  /// else on the caller (see Routine.h).
  RoutineRef start(Component& caller, Routine r);
  void stop(uint64_t id);
  bool running(uint64_t id) const;
  /// Stops every routine whose owner is on `o` (not its children).
  void stopObject(Object& o);
  void stopComponent(Component& c, uint64_t except = 0);

  void invoke(Component& c, std::string op, double delay, double interval, bool repeat);
  void cancelInvoke(Component& c, std::string_view op);
  bool isInvoking(const Component& c, std::string_view op) const;

  /// Step 6: resumes due routines and runs due delayed calls.
  void run();
  /// The routine being resumed right now (0 outside a routine).
  uint64_t currentId() const { return stack_.empty() ? 0 : stack_.back(); }
  const Time& time() const { return time_; }

  size_t routineCount() const { return routines_.size(); }

 private:
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    Handle<Component> owner;
    Object* object;
    bool stopped = false;
  };
  struct Call {
    Handle<Component> target;
    std::string op;
    double due;
    double interval;
    bool repeat;
    bool cancelled = false;
  };
  void resume(Entry& e);
  /// Resumes, in this same step, the routines that await the routine `id` that just ended.
  void resumeWaiters(uint64_t id);
  bool due(const WaitState& w) const;
  void finish(Entry& e);
  void runCalls();
  void compact();

  const Time& time_;
  const ComponentTypes* types_;
  std::vector<Entry> routines_;
  std::vector<Call> calls_;
  uint64_t nextId_ = 1;
  std::vector<uint64_t> stack_;  // routines being resumed, innermost last
};

}  // namespace engine
