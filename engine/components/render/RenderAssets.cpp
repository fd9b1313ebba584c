/*
 * Reads material and model files by name and keeps the outcome of each, success or failure, as
 * long as the object lives. Materials and sky colours come from the same cached entry, so one read
 * of a file serves both. Parsing works on text alone and stops at the first bad field; the caching
 * step turns that error into a log line and an entry marked as failed.
 */
#include "engine/components/render/RenderAssets.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/services/ModelAsset.h"

namespace engine {

namespace {

// A missing key succeeds and leaves out as it was, so the caller's initial value is the default.
// Three numbers leave w alone too: [1, 0, 0] keeps the alpha that out came with.
Result<void> readColour(const nlohmann::json& j, const char* key, int minN, glm::vec4& out) {
  if (!j.contains(key)) return {};
  const auto& v = j[key];
  if (!v.is_array() || v.size() < static_cast<size_t>(minN) || v.size() > 4)
    return fail(std::string(key) + ": expected " + std::to_string(minN) + " or 4 numbers");
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number())
      return fail(std::string(key) + "[" + std::to_string(i) + "]: expected a number");
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return {};
}

}  // namespace

RenderAssets::RenderAssets(std::filesystem::path assetsDir, const World* world)
    : dir_(std::move(assetsDir)), world_(world) {}

std::filesystem::path RenderAssets::dir() const {
  if (!dir_.empty()) return dir_;
  // Looked up at each load instead of in the constructor, so scene data attached to the world
  // later is still found.
  if (SceneData* d = world_ ? SceneData::of(*world_) : nullptr) return d->assetsDir();
  return {};
}

Result<RenderAssets::MaterialFile> RenderAssets::parseMaterial(const std::string& json) {
  // With exceptions off, broken text gives a discarded value to test for; the last argument allows
  // comments in the files.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  MaterialFile file;
  Material& out = file.material;
  // The -1 marks a sky colour as not given: readColour leaves it there when the key is missing,
  // and x is tested against 0 below.
  glm::vec4 colour = out.colour, emissive(0.0f), top(-1.0f), horizon(-1.0f);
  const std::pair<const char*, glm::vec4*> colours[] = {
      {"color", &colour}, {"emissive", &emissive}, {"skyTop", &top}, {"skyHorizon", &horizon}};
  for (const auto& [key, target] : colours)
    if (Result<void> read = readColour(j, key, 3, *target); !read)
      return fail(read.error().message);
  out.colour = colour;
  out.transparent = colour.w < 1.0f;
  out.emissive = glm::vec3(emissive);
  // A glow colour alone is enough to glow: [0.2, 0, 0] gets strength 1, black or none gets 0. An
  // explicit emissiveStrength then replaces this.
  out.emissiveStrength = glm::length(out.emissive) > 0.0f ? 1.0f : 0.0f;
  if (j.contains("emissiveStrength")) {
    if (!j["emissiveStrength"].is_number()) return fail("emissiveStrength: expected a number");
    out.emissiveStrength = j["emissiveStrength"].get<float>();
  }
  if (j.contains("lit")) {
    if (!j["lit"].is_boolean()) return fail("lit: expected true or false");
    out.lit = j["lit"].get<bool>();
  }
  // One sky colour is enough to make a preset; the other keeps its default from SkyColours.
  if (top.x >= 0.0f || horizon.x >= 0.0f) {
    SkyColours s;
    if (top.x >= 0.0f) s.top = glm::vec3(top);
    if (horizon.x >= 0.0f) s.horizon = glm::vec3(horizon);
    file.sky = s;
  }
  return file;
}

// Failed entries are stored as well, so a missing file is not read or logged again. The reference
// stays good because a std::map does not move its elements when others are added.
const RenderAssets::MaterialEntry& RenderAssets::materialEntry(const std::string& name) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  MaterialEntry e;
  const std::filesystem::path file = dir() / "materials" / (name + ".json");
  std::string text;
  if (!readFile(file, text)) {
    log("material " + name + ": cannot read " + file.string());
  } else if (Result<MaterialFile> parsed = parseMaterial(text); !parsed) {
    log("material " + name + ": " + file.string() + ": " + parsed.error().message);
  } else {
    e.ok = true;
    e.material = std::move(parsed->material);
    e.sky = parsed->sky;
    // Textures are named in the format but not uploaded yet: say so once, draw the colour.
    if (text.find("\"texture\"") != std::string::npos)
      log("material " + name + ": its texture is not drawn (colour only)");
  }
  return materials_.emplace(name, std::move(e)).first->second;
}

const Material* RenderAssets::material(const std::string& name) {
  const MaterialEntry& e = materialEntry(name);
  return e.ok ? &e.material : nullptr;
}

std::optional<SkyColours> RenderAssets::sky(const std::string& name) {
  const MaterialEntry& e = materialEntry(name);
  return e.ok ? e.sky : std::nullopt;
}

std::shared_ptr<const ModelAsset> RenderAssets::model(const std::string& name) {
  auto it = models_.find(name);
  if (it != models_.end()) return it->second;
  std::shared_ptr<const ModelAsset> m;
  if (auto a = ModelAsset::load((dir() / "models" / (name + ".json")).string()))
    m = std::make_shared<const ModelAsset>(std::move(*a));
  else log(a.error().message);
  // A null model is stored too, which keeps a failed load from being repeated.
  return models_.emplace(name, m).first->second;
}

}  // namespace engine
