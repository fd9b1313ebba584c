#pragma once
// An object of a scene: name, tag, active flag, a place in the hierarchy, a transform
// and an ordered list of components. Objects are owned by their parent (roots by the
// World); create them through World and destroy them with World::destroy.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // --- identity -------------------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  /// One tag, compared exactly ("" when untagged).
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  World& world() const { return world_; }
  uint32_t slotIndex() const { return slot_; }

  // --- activity -------------------------------------------------------------
  /// The object's own flag.
  bool activeSelf() const { return active_; }
  /// True when this object and every parent are active: only then do its components run.
  bool activeInHierarchy() const;
  /// Sets the own flag; components of the subtree get their enable/disable callbacks.
  void setActive(bool active);
  /// True once World::destroy was asked for this object (it still exists until the frame ends).
  bool destroyPending() const { return destroyPending_; }

  // --- hierarchy ------------------------------------------------------------
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  size_t childCount() const { return children_.size(); }
  /// The direct child with this name, or nullptr.
  Object* findChild(std::string_view name) const;
  /// A descendant by a relative path "A/B/C", or nullptr.
  Object* findPath(std::string_view path) const;
  /// Moves this object under `parent` (nullptr: make it a root), keeping its local transform.
  void setParent(Object* parent);
  /// The path from the scene root, names joined by '/', starting with '/'.
  std::string path() const;

  // --- transform ------------------------------------------------------------
  Transform& local() { return transform_; }
  const Transform& local() const { return transform_; }
  glm::mat4 worldMatrix() const;
  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(glm::vec3 world);
  void setRotation(glm::quat world);
  /// Euler angles of the world rotation in degrees, each 0..360.
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  /// Turns the object so that its forward (+z) faces the point.
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  // --- components -----------------------------------------------------------
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Adds a component made in code; its callbacks run as for one from scene data.
  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* p = c.get();
    attach(std::move(c));
    return p;
  }
  /// Adds a component already made (from the registry's factory).
  Component* attach(std::unique_ptr<Component> c);
  /// The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* p = componentCast<T>(c.get())) return p;
    return nullptr;
  }
  /// The first T on this object or any descendant (active or not when includeInactive).
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return firstBelow<T>(includeInactive);
  }
  /// Every T on this object and its descendants.
  template <class T>
  void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    allBelow<T>(out, includeInactive);
  }
  /// True when this object is active in the hierarchy, given that its parent is.
  bool activeUnderActiveParent() const { return active_ && !building; }

  // --- runtime internals (World only) ---------------------------------------
  bool persistent = false;  // survives scene loads (roots only)
  bool building = false;    // being built from data: inactive until World::activateBuilt
  int routineCount = 0;     // routines owned by this object's components
  void markDestroyPending() { destroyPending_ = true; }
  std::unique_ptr<Object> detach(Object* child);
  void adoptChild(std::unique_ptr<Object> child, size_t index);
  std::unique_ptr<Component> detachComponent(Component* c);

 private:
  // The walks below an object already known to be active (or with inactive ones included):
  // each child needs only its own flag, not the whole way up again.
  template <class T>
  T* firstBelow(bool includeInactive) const {
    if (auto* p = get<T>()) return p;
    for (auto& ch : children_)
      if (includeInactive || ch->activeUnderActiveParent())
        if (auto* p = ch->firstBelow<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  void allBelow(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_)
      if (auto* p = componentCast<T>(c.get())) out.push_back(p);
    for (auto& ch : children_)
      if (includeInactive || ch->activeUnderActiveParent()) ch->allBelow<T>(out, includeInactive);
  }

  World& world_;
  uint32_t slot_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool destroyPending_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

using ObjectRef = Handle<Object>;

}  // namespace engine
