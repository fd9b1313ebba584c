#include "engine/core/Handle.h"

namespace engine {

uint32_t SlotTable::take() {
  if (!free_.empty()) {
    uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  slots_.push_back(Slot{});
  return static_cast<uint32_t>(slots_.size() - 1);
}

uint32_t SlotTable::add(Object* o) {
  uint32_t i = take();
  slots_[i].object = o;
  return i;
}

uint32_t SlotTable::add(Component* c) {
  uint32_t i = take();
  slots_[i].component = c;
  return i;
}

void SlotTable::remove(uint32_t index) {
  Slot& s = slots_[index];
  s.object = nullptr;
  s.component = nullptr;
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
