/*
 * Passes a garment's material name to a ModelRenderer, part by part, when the component starts or
 * when apply() stores a new material.
 */
#include "game/level/SkinMaterial.h"

#include "engine/components/render/ModelRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

void SkinMaterial::start() { push(); }

void SkinMaterial::push() const {
  // Returning here leaves the renderer as it is, so clearing the material later does not undo an
  // earlier push.
  if (material.empty()) return;
  engine::ModelRenderer* r = object().get<engine::ModelRenderer>();
  // Only the direct parent is tried, and only when this object has no renderer of its own.
  if (!r && object().parent()) r = object().parent()->get<engine::ModelRenderer>();
  if (!r) return;
  for (const std::string& part : parts)
    if (!r->setPartMaterialName(part, material.name))
      engine::log("SkinMaterial " + object().path() + ": cannot draw part " + part + " with " +
                  material.name);
}

void SkinMaterial::apply(engine::Object* mesh, const engine::MaterialRef& m, const char* who) {
  if (!mesh) {
    engine::log(std::string(who) + ": no body mesh to dress");
    return;
  }
  auto* s = mesh->get<SkinMaterial>();
  // A component added here has an empty parts list, so its push() changes nothing until parts are
  // filled in.
  if (!s) s = mesh->addComponent<SkinMaterial>();
  s->material = m;
  s->push();
}

}  // namespace game
