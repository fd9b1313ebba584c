#include "engine/core/Handle.h"

namespace engine {

uint32_t SlotTable::add(void* p) {
  if (!free_.empty()) {
    uint32_t i = free_.back();
    free_.pop_back();
    slots_[i].ptr = p;
    return i;
  }
  slots_.push_back(Slot{p, 1});
  return static_cast<uint32_t>(slots_.size() - 1);
}

void SlotTable::remove(uint32_t index) {
  Slot& s = slots_[index];
  s.ptr = nullptr;
  // Generation 0 is reserved for "never set".
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
}

SlotTable& SlotTable::instance() {
  // Never destroyed: components kept by static tables (the registry's prototypes) unregister
  // during exit, after function-local statics made later would already be gone.
  static SlotTable* t = new SlotTable;
  return *t;
}

}  // namespace engine
