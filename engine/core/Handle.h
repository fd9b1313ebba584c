#pragma once
// Handles: references to runtime objects that read as empty once the object is gone.
//
// Every Object and Component registers in one slot table. A handle holds a slot index
// and the generation the slot had when the handle was made; when the slot is freed its
// generation moves on, so an old handle resolves to nullptr instead of dangling.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Component;

// Defined in ComponentCast.h, which Component.h brings in.
template <class T>
T* componentCast(Component* c);

class SlotTable {
 public:
  /// Registers an object or a component; returns its slot index.
  uint32_t add(Object* o);
  uint32_t add(Component* c);
  /// Frees a slot: handles to it read as empty from now on.
  void remove(uint32_t index);
  /// The object in a slot, or nullptr when the generation no longer matches or the slot
  /// holds a component.
  Object* object(uint32_t index, uint32_t generation) const {
    const Slot* s = find(index, generation);
    return s ? s->object : nullptr;
  }
  /// The component in a slot, or nullptr when the generation no longer matches or the
  /// slot holds an object.
  Component* component(uint32_t index, uint32_t generation) const {
    const Slot* s = find(index, generation);
    return s ? s->component : nullptr;
  }
  uint32_t generation(uint32_t index) const { return slots_[index].generation; }

  /// The process-wide table.
  static SlotTable& instance();

 private:
  struct Slot {
    Object* object = nullptr;
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  const Slot* find(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return &slots_[index];
  }
  uint32_t take();
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

/// A weak reference to a T (Object, or Component or a type derived from it).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  /// Makes a handle to a live object (nullptr gives an empty handle).
  Handle(T* p) {
    if (p) {
      index_ = p->slotIndex();
      generation_ = SlotTable::instance().generation(index_);
    }
  }
  /// A handle from a slot and generation kept elsewhere (e.g. the physics service's user
  /// data). When the slot holds something that is not a T, the handle reads as empty.
  static Handle fromSlot(uint32_t index, uint32_t generation) {
    Handle h;
    h.index_ = index;
    h.generation_ = generation;
    return h;
  }
  /// The object, or nullptr when it is gone, is not a T, or the handle is empty.
  T* get() const {
    if (!generation_) return nullptr;
    const SlotTable& table = SlotTable::instance();
    if constexpr (std::is_same_v<T, Object>) {
      return table.object(index_, generation_);
    } else if constexpr (std::is_same_v<T, Component>) {
      return table.component(index_, generation_);
    } else {
      // The slot holds a Component*: the way down to T checks the type (and its offset),
      // remembering per component class whether it is a T.
      return componentCast<T>(table.component(index_, generation_));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const {
    return index_ == o.index_ && generation_ == o.generation_;
  }
  /// True when the handle was never set (as opposed to set and now gone).
  bool unset() const { return generation_ == 0; }
  uint32_t slotIndex() const { return index_; }
  uint32_t slotGeneration() const { return generation_; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
