#pragma once
// Draws one primitive shape (box, sphere, capsule, cylinder, plane, cone) filling `size`
// metres around the object's origin, placed by the object's world matrix.
//
// The look comes from `material` (assets/materials/NAME.json) when set, else from
// `color`; setMaterial() replaces both at run time (a glowing checkpoint).

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/components/render/EnabledList.h"
#include "engine/core/Component.h"
#include "engine/data/Refs.h"
#include "engine/services/RenderService.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  void onEnable() override { EnabledList<MeshRenderer>::add(this); }
  void onDisable() override { EnabledList<MeshRenderer>::remove(this); }

  /// The shape's lower-case name; an unknown name draws nothing (logged once).
  std::string mesh = "box";
  /// Metres along x, y, z before the object's scale.
  glm::vec3 size{1.0f};
  /// A material asset; empty: `color` alone.
  MaterialRef material;
  /// RGBA 0..1, used without a material (alpha < 1 draws transparent).
  glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
  /// Glow colour added unlit, without a material.
  glm::vec3 emissive{0.0f};
  bool castShadows = true;
  /// Opacity 0..1 laid over the look at run time (a wall faded out of the camera's way);
  /// below 1 the shape draws transparent. Not saved with the scene.
  float fade = 1.0f;

  /// Draws with `m` from now on, whatever the fields say.
  void setMaterial(const Material& m) { override_ = m; }
  /// Draws with a material asset by name from now on ("" goes back to `color`).
  void setMaterialName(const std::string& name);
  /// The run-time material set with setMaterial, if any.
  const std::optional<Material>& materialOverride() const { return override_; }

 private:
  std::optional<Material> override_;
};

}  // namespace engine
