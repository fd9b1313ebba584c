#pragma once
// The World: every object of the running game, the frame loop, time, routines, the
// systems, and the scene manager. A component reaches its World through world(); two
// Worlds in one process (a test, a preview) share nothing of this.
//
// Frame order (World::frame), as documented in docs/runtime.md:
//   1 input (systems' beginFrame, main-queue work)   2 advance time
//   3 fixed steps (fixedUpdate, systems' fixedStep)  4 start callbacks
//   5 update                                         6 routines and delayed calls
//   7 lateUpdate                                     8 render
//   9 end of frame: destructions, then a pending scene load

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/WorldContext.h"

namespace engine {

class Component;
class SceneManager;

class World {
 public:
  /// A World with what the layers above give it (see WorldContext.h).
  explicit World(WorldContext context = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The component types this World was given, or nullptr.
  const ComponentTypes* types() const { return context_.types; }

  // --- objects --------------------------------------------------------------
  /// Creates an object (a root when parent is null). It is active; components added to it
  /// get their callbacks as they are attached.
  Object* create(std::string name, Object* parent = nullptr);
  /// Creates an object in the inactive "building" state: no callbacks run until
  /// activateBuilt is called on its root (scene and template loading).
  Object* createBuilding(std::string name, Object* parent);
  /// Ends the building state of a built subtree: runs awake/onEnable where active.
  void activateBuilt(Object* root);
  /// Destroys an object (and its children) at the end of the frame, or after `delay`
  /// seconds of game time.
  void destroy(Object* o, double delay = 0);
  /// Destroys one component at the end of the frame.
  void destroy(Component* c);
  /// Keeps a root object alive across scene loads.
  void dontDestroyOnLoad(Object* o);

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // --- finding --------------------------------------------------------------
  /// The first active object with this name, or nullptr.
  Object* find(std::string_view name) const;
  /// An object by its path from the root, "/A/B" (active or not), or nullptr.
  Object* findPath(std::string_view path) const;
  /// The first active object with this tag, or nullptr.
  Object* findWithTag(std::string_view tag) const;
  /// Every active object with this tag, in hierarchy order.
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// Every T on an active object, in hierarchy order.
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (auto& r : roots_) r->getAllInChildren<T>(out);
    return out;
  }
  /// The first T on an active object, or nullptr.
  template <class T>
  T* findFirst() const {
    for (auto& r : roots_)
      if (auto* p = r->getInChildren<T>()) return p;
    return nullptr;
  }

  // --- time and the loop ----------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  /// Runs one frame with this real delta in seconds (see the frame order above).
  void frame(float realDelta);
  /// Adds a system; not owned. Systems run in the order of their SystemOrder, those of one
  /// place in the order added.
  void addSystem(System* s);
  void removeSystem(System* s);
  const std::vector<System*>& systems() const { return systems_; }
  /// This World's system of type T, or nullptr. Components ask every frame (each ray,
  /// each agent), so the answer is kept until a system is added or removed.
  template <class T>
  T* system() const {
    const void* key = systemKey<T>();
    for (const auto& [k, found] : foundSystems_)
      if (k == key) return static_cast<T*>(found);
    T* p = nullptr;
    for (System* s : systems_)
      if ((p = dynamic_cast<T*>(s))) break;
    foundSystems_.emplace_back(key, p);
    return p;
  }
  /// Work to run at the end of this frame, after destructions (before a scene load).
  void atEndOfFrame(std::function<void()> work);

  SceneManager& scenes() { return *scenes_; }

  // --- lifecycle internals (Object and Component call these) ----------------
  void onAttached(Component& c);
  void onActiveChanged(Object& o, bool nowActive);
  void onEnabledChanged(Component& c);
  /// Destroys every non-persistent object at once (scene unload).
  void unloadScene();
  /// Runs pending destructions now (end of frame, and tests).
  void flushDestructions();
  size_t liveComponentCount() const { return liveCount_; }
  /// Callbacks a live component's class leaves as the base's, which does nothing: the
  /// frame skips them for it without touching the component.
  static constexpr uint8_t kQuietFixedUpdate = 1, kQuietUpdate = 2, kQuietLateUpdate = 4;
  void markQuiet(const Component& c, uint8_t callbacks);

 private:
  void goLive(Component& c);
  void leaveLive(Component& c);
  void activateTree(Object& o);
  void deactivateTree(Object& o);
  void destroyNow(Object& o);
  void destroyCallbacks(Object& o);
  void runStarts();
  void runFixedSteps();
  void compactLive();
  /// Calls `call` on each live, started component that is not quiet for `quiet`, in live_'s
  /// order, as far as the components live when the pass starts.
  template <class Call>
  void runLive(uint8_t quiet, Call call);
  void runDelayedDestroys();
  /// Object's tag changed from `from` to `to` (either may be empty).
  void retag(Object& o, std::string_view from, std::string_view to);
  /// True when a walk from the roots over active objects reaches `o`.
  bool inActiveHierarchy(const Object& o) const;
  /// Sorts objects into hierarchy order (a walk from the roots, parents first).
  void sortInHierarchyOrder(std::vector<Object*>& objects) const;

  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  WorldContext context_;
  // Every object by its tag (untagged ones are not kept): a search by tag looks at these
  // rather than walking the hierarchy. Declared before the roots, so it outlives them.
  std::unordered_map<std::string, std::vector<Object*>, TagHash, std::equal_to<>> tagged_;
  Time time_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> live_;    // callback order; null holes until compacted
  std::vector<uint8_t> liveQuiet_;  // beside live_: the kQuiet* callbacks of each
  // Per kQuiet* bit, the indices in live_ not quiet for it, so that a pass does not step
  // over the many quiet ones; remade before a pass once live_ or a quiet mark changed.
  std::vector<uint32_t> callers_[3];
  bool callersStale_ = true;
  size_t liveCount_ = 0;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Object>> pendingObjects_;
  std::vector<Handle<Component>> pendingComponents_;
  struct DelayedDestroy {
    Handle<Object> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<System*> systems_;
  // system<T>()'s answers: one address per T, and the system found (or nullptr).
  template <class T>
  static const void* systemKey() {
    static const char key = 0;
    return &key;
  }
  mutable std::vector<std::pair<const void*, System*>> foundSystems_;
  std::unique_ptr<SceneManager> scenes_;
  bool building_ = false;
  friend class Object;
};

}  // namespace engine
