#pragma once
// A composed model as data: named parts, each a primitive with a size, a place and a
// material, read from a JSON file (assets/models/*.json).
//
// File format (every length in metres, every angle in degrees):
//   {
//     "name": "mother",
//     "materials": { "top": { "colour": [r, g, b] or [r, g, b, a],
//                             "emissive": [r, g, b], "emissiveStrength": 0..1 } },
//     "parts": [ { "name": "body", "shape": "capsule", "size": [x, y, z],
//                  "position": [x, y, z], "rotation": [x, y, z], "offset": [x, y, z],
//                  "parent": "body", "material": "top" or "colour": [r, g, b] } ]
//   }
// A part's `position` is its pivot in its parent's frame (the model's without a parent),
// `rotation` turns the part about that pivot, and `offset` places the shape's centre
// from the pivot (an arm hangs below its shoulder). A parent is listed before its children.
// Models stand on y = 0 and face +Z.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/services/MeshData.h"
#include "engine/services/RenderService.h"

#include "engine/core/Result.h"

namespace engine {

struct ModelPart {
  std::string name;
  Primitive shape = Primitive::Box;
  glm::vec3 size{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 rotationDegrees{0.0f};
  glm::vec3 offset{0.0f};
  /// Index of the parent part, always lower than this part's index; -1 for none.
  int parent = -1;
  /// Key into ModelAsset::materials.
  std::string material;
};

struct ModelAsset {
  std::string name;
  std::vector<ModelPart> parts;
  std::map<std::string, Material, std::less<>> materials;

  /// The index of the part named `name`, or -1.
  int findPart(std::string_view name) const;

  /// Reads a model from JSON text. Bad data fails with a reason naming the field
  /// (e.g. "parts[2].size: expected 3 numbers").
  static Result<ModelAsset> parse(std::string_view json);
  /// Reads a model file. Fails with one line naming the file and the reason
  /// ("model: PATH is not loaded: REASON"); does not log.
  static Result<ModelAsset> load(const std::string& path);
};

}  // namespace engine
