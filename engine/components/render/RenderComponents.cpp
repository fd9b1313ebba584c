/*
 * Ties the names of the drawing components and their settings to the C++ types and members behind
 * them. The names are separate strings, so "Camera" can stand for CameraComponent and a member can
 * be renamed without changing its registered name.
 */
#include "engine/components/render/RenderComponents.h"

#include "engine/components/render/CameraComponent.h"
#include "engine/components/render/Light.h"
#include "engine/components/render/MeshRenderer.h"
#include "engine/components/render/ModelRenderer.h"
#include "engine/components/render/RenderSettings.h"
#include "engine/data/Registry.h"

namespace engine {

void registerRenderComponents(Registry& reg) {
  // No range is given here; the render system limits the values when it draws, so a fieldOfView of
  // 200 is drawn as 179.
  reg.add<CameraComponent>("Camera")
      .field("fieldOfView", &CameraComponent::fieldOfView)
      .field("nearClipPlane", &CameraComponent::nearClipPlane)
      .field("farClipPlane", &CameraComponent::farClipPlane);
  // The fade is left out because it is run-time state that is not saved with the scene.
  reg.add<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("size", &MeshRenderer::size)
      .field("material", &MeshRenderer::material)
      .field("color", &MeshRenderer::color)
      .field("emissive", &MeshRenderer::emissive)
      .field("castShadows", &MeshRenderer::castShadows)
      .op("setMaterialName", &MeshRenderer::setMaterialName);
  // Part materials and fade are set from code at run time, so only the asset and its shadow switch
  // are listed.
  reg.add<ModelRenderer>("ModelRenderer")
      .field("model", &ModelRenderer::model)
      .field("castShadows", &ModelRenderer::castShadows);
  reg.add<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows);
  reg.add<RenderSettings>("RenderSettings")
      .field("skybox", &RenderSettings::skybox)
      .field("ambientColor", &RenderSettings::ambientColor)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace engine
