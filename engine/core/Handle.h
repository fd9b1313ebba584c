#pragma once
// Handles: references to runtime objects that read as empty once the object is gone.
//
// Every Object and Component registers in one slot table. A handle holds a slot index
// and the generation the slot had when the handle was made; when the slot is freed its
// generation moves on, so an old handle resolves to nullptr instead of dangling.

#include <cstdint>
#include <vector>

namespace engine {

class SlotTable {
 public:
  /// Registers a pointer; returns its slot index.
  uint32_t add(void* p);
  /// Frees a slot: handles to it read as empty from now on.
  void remove(uint32_t index);
  /// The pointer in a slot, or nullptr when the generation no longer matches.
  void* get(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.ptr : nullptr;
  }
  uint32_t generation(uint32_t index) const { return slots_[index].generation; }

  /// The process-wide table.
  static SlotTable& instance();

 private:
  struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

/// A weak reference to a T (an Object or a Component type).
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
  /// The object, or nullptr when it is gone or the handle is empty.
  T* get() const {
    return generation_ ? static_cast<T*>(SlotTable::instance().get(index_, generation_)) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const {
    return index_ == o.index_ && generation_ == o.generation_;
  }
  /// True when the handle was never set (as opposed to set and now gone).
  bool unset() const { return generation_ == 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
