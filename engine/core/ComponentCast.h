#pragma once
// The way from a Component* to a T*, as dynamic_cast<T*> but remembering per component
// class whether it is a T (see ComponentClass).

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"

namespace engine {

/// `c` as a T, or nullptr when it is no T (c may be nullptr).
template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    const int k = c->classIndex();
    if (k == ComponentClass::kNone) return dynamic_cast<T*>(c);
    // Constant-initialised, so no guard; relaxed is enough: every writer stores the same value.
    static std::atomic<ClassVerdict> verdicts[ComponentClass::kMax];
    const ClassVerdict v = verdicts[k].load(std::memory_order_relaxed);
    if (v == ClassVerdict::IsNot) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      if (v == ClassVerdict::Is) return static_cast<T*>(c);
    T* p = dynamic_cast<T*>(c);
    if (v == ClassVerdict::Unknown)
      verdicts[k].store(p ? ClassVerdict::Is : ClassVerdict::IsNot, std::memory_order_relaxed);
    return p;
  }
}

}  // namespace engine
