#pragma once
// The sun: a directional light shining along its object's forward (+Z). The first
// enabled light of an active object lights the scene; without one a default sun does.

#include <glm/glm.hpp>

#include "engine/components/render/EnabledList.h"
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  void onEnable() override { EnabledList<Light>::add(this); }
  void onDisable() override { EnabledList<Light>::remove(this); }

  /// RGB 0..1.
  glm::vec3 color{1.0f, 0.97f, 0.9f};
  /// Multiplies the colour, 0..4.
  float intensity = 1.0f;
  /// Casts shadows from the meshes that cast them.
  bool shadows = true;
};

}  // namespace engine
