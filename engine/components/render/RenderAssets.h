#pragma once
// Material and model files read once and kept: assets/materials/NAME.json and
// assets/models/NAME.json under the assets folder of the running game's scene data.
// A file that is missing or broken logs one line naming it and the reason, once;
// callers then get nothing and draw a fallback.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/services/RenderService.h"

namespace engine {
class World;
}

namespace engine {

struct ModelAsset;

/// The colours of a sky preset material ("skyTop", "skyHorizon").
struct SkyColours {
  glm::vec3 top{0.42f, 0.68f, 0.95f};
  glm::vec3 horizon{0.84f, 0.92f, 0.98f};
};

class RenderAssets {
 public:
  /// Reads from `assetsDir`; empty: the folder of the scene data `world` reads (looked up
  /// on use), else nothing.
  explicit RenderAssets(std::filesystem::path assetsDir = {}, const World* world = nullptr);

  /// The material named `name`; nothing (logged once) when it cannot be read.
  const Material* material(const std::string& name);
  /// The sky colours of a sky preset material; nothing when the file has no sky colours.
  std::optional<SkyColours> sky(const std::string& name);
  /// The model asset named `name`; null (logged once) when it cannot be read.
  std::shared_ptr<const ModelAsset> model(const std::string& name);

  /// What a material file holds: the material, and the sky colours of a sky preset.
  struct MaterialFile {
    Material material;
    std::optional<SkyColours> sky;
  };
  /// Parses material JSON text; bad data fails with a reason naming the field.
  static Result<MaterialFile> parseMaterial(const std::string& json);

 private:
  std::filesystem::path dir() const;
  struct MaterialEntry {
    bool ok = false;
    Material material;
    std::optional<SkyColours> sky;
  };
  const MaterialEntry& materialEntry(const std::string& name);

  std::filesystem::path dir_;
  const World* world_;
  std::map<std::string, MaterialEntry, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<const ModelAsset>, std::less<>> models_;
};

}  // namespace engine
