#pragma once
// The shape every level script shares, written once: `Self` lists its scene fields in
// `fields()` and its tasks in `tasks()`; this registers the script in `instance` and for
// its level index when its level root becomes active, and finds fields by name for the
// task steps. The registry takes the same field list (LevelComponents.cpp).
//
//   class Level6_script : public LevelScriptOf<Level6_script, 5> { ... };

#include <string_view>
#include <vector>

#include "game/level/LevelScript.h"

namespace game {

template <class Self, int LevelIndex>
class LevelScriptOf : public LevelScript {
  static_assert(LevelIndex >= 0 && LevelIndex < kLevels, "LevelScriptOf: the level index is 0..9");

 public:
  /// A field that scene data sets: one object or a list of them.
  struct Field {
    Field(const char* n, engine::ObjectRef Self::*p) : name(n), one(p) {}
    Field(const char* n, std::vector<engine::ObjectRef> Self::*p) : name(n), many(p) {}
    const char* name;
    engine::ObjectRef Self::*one = nullptr;
    std::vector<engine::ObjectRef> Self::*many = nullptr;
  };

  /// The script of the level being played (empty unless that level's root is active).
  static inline engine::Handle<Self> instance;

  void awake() override {
    instance = self();
    playAs(LevelIndex);
  }

  const engine::ObjectRef* objectField(std::string_view name) const override {
    for (const Field& f : Self::fields())
      if (f.one && name == f.name) return &(self()->*f.one);
    return nullptr;
  }

  const std::vector<engine::ObjectRef>* listField(std::string_view name) const override {
    for (const Field& f : Self::fields())
      if (f.many && name == f.name) return &(self()->*f.many);
    return nullptr;
  }

 private:
  Self* self() { return static_cast<Self*>(this); }
  const Self* self() const { return static_cast<const Self*>(this); }
};

}  // namespace game
