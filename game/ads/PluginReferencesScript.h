#pragma once
// Registers itself when created; its references are configuration that nothing reads.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/Refs.h"

namespace game {

class PluginReferencesScript : public engine::Component {
 public:
  /// The component created last. Main thread.
  static inline engine::Handle<PluginReferencesScript> Instance;

  engine::TemplateRef firstTemplate;
  engine::TemplateRef secondTemplate;
  bool referencesEnabled = false;

  void awake() override { Instance = this; }
  void onDestroy() override {
    if (Instance.get() == this) Instance = nullptr;
  }
};

}  // namespace game
