/*
 * Turns JSON text into a ModelAsset, checking each field as it is read. The readers report bad
 * data by throwing BadField with the field's path, and parse converts that into a failed Result,
 * so callers see no exception for it. Materials are read before parts, and parts in file order,
 * because each part is checked against what the model holds so far. load adds file reading and
 * puts the path in front of the reason.
 */
#include "engine/services/ModelAsset.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Thrown inside the parser only, caught in parse(): carries the field path and reason.
struct BadField {
  std::string message;
};

[[noreturn]] void fail(const std::string& field, const std::string& reason) {
  throw BadField{field + ": " + reason};
}

// Components the array leaves out keep their value from fill: [1, 0, 0] with a fill of ones gives
// (1, 0, 0, 1), an opaque colour. maxCount must not exceed 4, the size of the result.
glm::vec4 readVector(const json& j, const std::string& field, std::size_t minCount,
                     std::size_t maxCount, glm::vec4 fill) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    fail(field, minCount == maxCount ? "expected " + std::to_string(minCount) + " numbers"
                                     : "expected " + std::to_string(minCount) + " to " +
                                           std::to_string(maxCount) + " numbers");
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) fail(field + "[" + std::to_string(i) + "]", "expected a number");
    fill[static_cast<int>(i)] = j[i].get<float>();
  }
  return fill;
}

glm::vec3 vec3Field(const json& obj, const char* key, const std::string& where,
                    glm::vec3 fallback) {
  if (!obj.contains(key)) return fallback;
  return glm::vec3(readVector(obj[key], where + "." + key, 3, 3, glm::vec4(0.0f)));
}

// The caller checks that "colour" exists first, since indexing a const json object with an absent
// key is not allowed.
glm::vec4 colourField(const json& obj, const std::string& where) {
  const glm::vec4 c = readVector(obj["colour"], where + ".colour", 3, 4, glm::vec4(1.0f));
  if (glm::any(glm::lessThan(c, glm::vec4(0.0f))) ||
      glm::any(glm::greaterThan(c, glm::vec4(1.0f)))) {
    fail(where + ".colour", "components must be 0..1");
  }
  return c;
}

// An empty result means the key is absent and optional; a key that is present but empty fails.
// readPart relies on this to tell whether a parent or material was given.
std::string stringField(const json& obj, const char* key, const std::string& where, bool required) {
  if (!obj.contains(key)) {
    if (required) fail(where + "." + key, "missing");
    return {};
  }
  if (!obj[key].is_string() || obj[key].get<std::string>().empty())
    fail(where + "." + key, "expected a name");
  return obj[key].get<std::string>();
}

Material readMaterial(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
  Material m;
  if (j.contains("colour")) m.colour = colourField(j, where);
  m.transparent = m.colour.w < 1.0f;
  m.emissive = vec3Field(j, "emissive", where, glm::vec3(0.0f));
  // An explicit strength wins. A glow colour alone gets strength 1, so that it shows without a
  // second field; with neither, the Material default stays.
  if (j.contains("emissiveStrength")) {
    if (!j["emissiveStrength"].is_number()) fail(where + ".emissiveStrength", "expected a number");
    m.emissiveStrength = j["emissiveStrength"].get<float>();
  } else if (j.contains("emissive")) {
    m.emissiveStrength = 1.0f;
  }
  return m;
}

// Expects model to hold only the parts listed before this one. It may also add a material to
// model, for a part that has its own colour.
ModelPart readPart(const json& j, const std::string& where, ModelAsset& model) {
  if (!j.is_object()) fail(where, "expected an object");
  ModelPart p;
  p.name = stringField(j, "name", where, true);
  if (model.findPart(p.name) >= 0) fail(where + ".name", "'" + p.name + "' is used twice");
  const std::string shape = stringField(j, "shape", where, true);
  const auto prim = primitiveFromName(shape);
  if (!prim)
    fail(where + ".shape",
         "unknown shape '" + shape + "' (box, sphere, capsule, cylinder, plane, cone)");
  p.shape = *prim;
  p.size = vec3Field(j, "size", where, glm::vec3(1.0f));
  // Zero is accepted: such a part is not drawn but can still serve as a pivot for others.
  if (glm::any(glm::lessThan(p.size, glm::vec3(0.0f))))
    fail(where + ".size", "must not be negative");
  p.position = vec3Field(j, "position", where, glm::vec3(0.0f));
  p.rotationDegrees = vec3Field(j, "rotation", where, glm::vec3(0.0f));
  p.offset = vec3Field(j, "offset", where, glm::vec3(0.0f));
  const std::string parent = stringField(j, "parent", where, false);
  if (!parent.empty()) {
    // Only earlier parts can be found, so a part cannot be its own parent or form a cycle, and the
    // index is lower than its own, as Model::partFrames needs.
    p.parent = model.findPart(parent);
    if (p.parent < 0) fail(where + ".parent", "no earlier part is named '" + parent + "'");
  }
  p.material = stringField(j, "material", where, false);
  if (j.contains("colour")) {
    if (!p.material.empty()) fail(where, "has both a material and a colour");
    // A part's own colour becomes a material named after the part, so it can be swapped too.
    p.material = p.name;
    Material m;
    m.colour = colourField(j, where);
    m.transparent = m.colour.w < 1.0f;
    model.materials[p.material] = m;
  }
  if (p.material.empty()) fail(where, "needs a material or a colour");
  // Guarantees that the lookup in Model's constructor succeeds. A part with its own colour passes,
  // as its entry was just added.
  if (!model.materials.contains(p.material))
    fail(where + ".material", "unknown material '" + p.material + "'");
  return p;
}

}  // namespace

// A linear search returning the first match; parse rejects duplicate names, so in a parsed model
// it is the only one.
int ModelAsset::findPart(std::string_view name) const {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Result<ModelAsset> ModelAsset::parse(std::string_view text) {
  // The false turns off the library's exceptions for syntax errors; the result is then marked as
  // discarded. The engine:: prefix selects the fail that makes a Result, not the throwing one
  // above.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return engine::fail("not valid JSON");
  try {
    if (!j.is_object()) fail("(top level)", "expected an object");
    ModelAsset m;
    m.name = stringField(j, "name", "model", true);
    if (j.contains("materials")) {
      if (!j["materials"].is_object()) fail("materials", "expected an object of named materials");
      for (const auto& [key, value] : j["materials"].items())
        m.materials[key] = readMaterial(value, "materials." + key);
    }
    if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty()) {
      fail("parts", "expected a list of at least one part");
    }
    for (std::size_t i = 0; i < j["parts"].size(); ++i) {
      // readPart finishes before push_back runs, so the new part is not yet in m.parts when its
      // name and parent are looked up.
      m.parts.push_back(readPart(j["parts"][i], "parts[" + std::to_string(i) + "]", m));
    }
    return m;
  } catch (const BadField& e) {
    return engine::fail(e.message);
  } catch (const json::exception& e) {
    return engine::fail(e.what());
  }
}

Result<ModelAsset> ModelAsset::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return engine::fail("model: " + path + " cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  Result<ModelAsset> m = parse(text.str());
  if (!m) return engine::fail("model: " + path + " is not loaded: " + m.error().message);
  return m;
}

}  // namespace engine
