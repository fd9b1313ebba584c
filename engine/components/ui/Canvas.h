#pragma once
// A root of UI drawn over the world. Canvases draw in order of sortingOrder (higher on
// top); within a canvas, elements draw in hierarchy order (later on top). A click goes
// to the topmost interactable button under the pointer.

#include "engine/components/render/EnabledList.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  void onEnable() override { EnabledList<Canvas>::add(this); }
  void onDisable() override { EnabledList<Canvas>::remove(this); }

  int sortingOrder = 0;
};

}  // namespace engine
