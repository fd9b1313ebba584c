#pragma once
// The base of every behaviour attached to an object.
//
// Callbacks, in the order of a component's life (see docs/runtime.md):
//   awake (once, first time the object is active in the hierarchy, even when disabled)
//   onEnable (each time it becomes enabled and active)
//   start (once, before its first update, only once enabled)
//   fixedUpdate / update / lateUpdate, trigger and collision contacts
//   onDisable (when disabled, deactivated, and before destruction)
//   onDestroy

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class World;
class Collider;
struct TypeInfo;
struct Collision;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // --- callbacks ------------------------------------------------------------
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The base per-frame callbacks do nothing: a component whose class keeps one of them
  // tells its World so on the first call, and is not called for that one again.
  virtual void fixedUpdate();
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// Trigger contacts, with the other collider.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  /// A non-trigger contact began, with the other collider.
  virtual void onCollisionEnter(Collider&) {}
  /// Extra state for the headless runner's print command (e.g. ` text="..."`), or "".
  virtual std::string describeState() const { return {}; }

  // --- state ----------------------------------------------------------------
  Object& object() const { return *object_; }
  World& world() const;
  bool enabled() const { return enabled_; }
  /// Enables or disables; onEnable/onDisable run when the object is active.
  void setEnabled(bool on);
  /// True while the component receives callbacks (enabled and its object active).
  bool isActiveAndEnabled() const { return live_; }
  /// The registered type, or nullptr for a type made only in code.
  const TypeInfo* type() const { return type_; }
  std::string_view typeName() const { return typeName_; }
  uint32_t slotIndex() const { return slot_; }

  // --- routines -------------------------------------------------------------
  /// Starts a routine owned by this component's object; it runs at once up to its first wait.
  RoutineRef startRoutine(Routine r);
  /// Stops one routine (no effect when it already ended).
  void stopRoutine(RoutineRef r);
  /// Stops every routine of this component.
  void stopAllRoutines();

  // --- delayed calls of named operations ------------------------------------
  /// Calls operation `op` of this component after `delay` seconds of game time.
  void invoke(std::string_view op, double delay);
  /// Calls `op` after `delay`, then every `interval` seconds.
  void invokeRepeating(std::string_view op, double delay, double interval);
  /// Cancels the pending calls of `op` (all of them when op is empty).
  void cancelInvoke(std::string_view op = {});
  bool isInvoking(std::string_view op) const;

  // --- runtime internals ----------------------------------------------------
  struct Internal {
    bool awoken = false;
    bool started = false;
    bool destroyPending = false;
    int liveIndex = -1;  // place in the World's live list, -1 when not live
  } rt;
  void bind(Object* o) { object_ = o; }
  void setType(const TypeInfo* t, std::string_view name) {
    type_ = t;
    typeName_ = name;
  }
  void setLive(bool on) { live_ = on; }
  /// The number of this component's class (ComponentClass), kNone until it is attached.
  int classIndex() const { return classIndex_; }
  void setClassIndex(int k) { classIndex_ = k; }
  void setEnabledFlag(bool on) { enabled_ = on; }

 private:
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::string_view typeName_ = "(code)";  // the registered type's name (the registry keeps it)
  uint32_t slot_;
  int classIndex_ = -1;
  bool enabled_ = true;
  bool live_ = false;
};

template <class T>
using Ref = Handle<T>;

}  // namespace engine

// Handle<T>::get's way from a Component* to a T.
#include "engine/core/ComponentCast.h"
