/*
 * Loads the model when it is first needed and again when its name changes, keeping part materials
 * in a map that outlives the loaded instance.
 */
#include "engine/components/render/ModelRenderer.h"

#include "engine/components/render/RenderAssets.h"
#include "engine/components/render/RenderSystem.h"
#include "engine/core/World.h"
#include "engine/services/Model.h"

namespace engine {

ModelRenderer::ModelRenderer() = default;
ModelRenderer::~ModelRenderer() = default;

bool ModelRenderer::setPartMaterial(const std::string& part, const Material& material) {
  // Before loading there are no parts to check against, so any name is accepted and kept.
  if (model_ && !model_->setPartMaterial(part, material)) return false;
  partMaterials_[part] = material;
  return true;
}

bool ModelRenderer::setPartMaterialName(const std::string& part, const std::string& materialName) {
  RenderSystem* rs = world().system<RenderSystem>();
  // Stands in when the world has no RenderSystem; m points into it, so it must live until the
  // material is copied.
  RenderAssets local({}, &world());
  const Material* m = (rs ? rs->assets() : local).material(materialName);
  return m && setPartMaterial(part, *m);
}

Model* ModelRenderer::instance(RenderAssets& assets) {
  if (model.name.empty()) return nullptr;
  // After a failed load model_ stays null, so each call asks assets again, which answers from its
  // cache.
  if (model_ && loadedName_ == model.name) return model_.get();
  loadedName_ = model.name;
  model_.reset();
  auto asset = assets.model(model.name);
  if (!asset) return nullptr;
  model_ = std::make_unique<Model>(asset);
  for (auto& [part, m] : partMaterials_) model_->setPartMaterial(part, m);
  return model_.get();
}

}  // namespace engine
