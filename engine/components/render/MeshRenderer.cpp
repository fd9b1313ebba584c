/*
 * Switches to a named material, dropping the override that would hide it.
 */
#include "engine/components/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::setMaterialName(const std::string& name) {
  override_.reset();
  material.name = name;
}

}  // namespace engine
