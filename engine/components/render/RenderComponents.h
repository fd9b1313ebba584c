#pragma once
// The registry table of the drawing types.

namespace engine {
class Registry;
/// Registers Camera, MeshRenderer, ModelRenderer, Light and RenderSettings.
void registerRenderComponents(Registry& reg);
}  // namespace engine
