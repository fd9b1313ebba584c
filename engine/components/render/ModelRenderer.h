#pragma once
// Draws a composed model (assets/models/NAME.json: named parts made of primitives)
// placed by the object's world matrix. With an Animator on the same object the model
// takes the animator's pose every frame; without one it stands in its rest pose.
//
// Part materials can be swapped at run time (the mother's top); a swap asked for before
// the model is loaded is kept and applied when it loads.

#include <map>
#include <memory>
#include <string>

#include "engine/components/render/EnabledList.h"
#include "engine/core/Component.h"
#include "engine/data/Refs.h"
#include "engine/services/RenderService.h"

namespace engine {

class Model;
class RenderAssets;

class ModelRenderer : public Component {
 public:
  void onEnable() override { EnabledList<ModelRenderer>::add(this); }
  void onDisable() override { EnabledList<ModelRenderer>::remove(this); }

  ModelRenderer();
  ~ModelRenderer() override;

  /// The model asset; empty or unknown draws nothing (logged once).
  ModelRef model;
  bool castShadows = true;
  /// Opacity 0..1 laid over every part at run time (a model faded out of the camera's
  /// way); below 1 the parts draw transparent. Not saved with the scene.
  float fade = 1.0f;

  /// Gives one part its own material; false when the loaded model has no such part.
  bool setPartMaterial(const std::string& part, const Material& material);
  /// As setPartMaterial with a material asset by name; false when it cannot be read.
  bool setPartMaterialName(const std::string& part, const std::string& materialName);

  /// The drawable instance, loaded on first use; null when the asset cannot be read.
  Model* instance(RenderAssets& assets);

 private:
  std::unique_ptr<Model> model_;
  std::string loadedName_;
  std::map<std::string, Material> partMaterials_;
};

}  // namespace engine
