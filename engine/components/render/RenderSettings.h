#pragma once
// A scene's sky and ambient light. The first enabled one of an active object is used;
// without one the scene gets the day sky and the default ambient.

#include <glm/glm.hpp>

#include "engine/components/render/EnabledList.h"
#include "engine/core/Component.h"
#include "engine/data/Refs.h"

namespace engine {

class RenderSettings : public Component {
 public:
  void onEnable() override { EnabledList<RenderSettings>::add(this); }
  void onDisable() override { EnabledList<RenderSettings>::remove(this); }

  /// A sky preset material ("SkyDay", "SkyNight"); empty: the day sky.
  MaterialRef skybox;
  /// Light added to every lit surface, RGB 0..1.
  glm::vec3 ambientColor{0.45f, 0.47f, 0.52f};
  /// Distance fog in metres from fogStart to fogEnd; fogEnd <= fogStart turns it off.
  float fogStart = 60.0f;
  float fogEnd = 250.0f;
};

}  // namespace engine
