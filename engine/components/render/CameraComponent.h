#pragma once
// A camera the world is drawn through (registered as "Camera"). It looks along its
// object's forward (+Z) with the object's up. The main camera is the enabled camera of
// an active object tagged "MainCamera", else the first enabled one in hierarchy order.

#include "engine/components/render/EnabledList.h"
#include "engine/core/Component.h"

namespace engine {

class CameraComponent : public Component {
 public:
  void onEnable() override { EnabledList<CameraComponent>::add(this); }
  void onDisable() override { EnabledList<CameraComponent>::remove(this); }

  /// Vertical field of view in degrees, 1..179.
  float fieldOfView = 60.0f;
  /// Near and far clip distances in metres, 0 < nearClipPlane < farClipPlane.
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000.0f;

  /// The camera the world is drawn through, or nullptr when no camera is enabled.
  static CameraComponent* main(const World& world);
};

}  // namespace engine
