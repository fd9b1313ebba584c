#pragma once
// Scene and template files: reading, checking, creating objects, and instantiating
// templates at run time. The file format is described in docs/scenes.md.
//
// Bad data never half-loads: every fault (unknown component type or field, wrong kind,
// dangling reference, unknown operation, duplicate id, unreadable file) is found before
// any object exists, and reported as one line naming the file, the object path and the
// field.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneManager.h"
#include "engine/data/Refs.h"
#include "engine/data/Value.h"

namespace engine {

class Object;
class World;
class Registry;
class SceneData;

/// A template (prefab): an object tree read from assets/templates/NAME.json.
class Template {
 public:
  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  friend class SceneData;
  std::string name_;
  std::filesystem::path file_;
  Value root_;
  SceneData* data_ = nullptr;
};

/// Reads scenes and templates from an assets folder and knows which assets exist.
class SceneData : public SceneSource {
 public:
  SceneData(std::filesystem::path assetsDir, Registry& registry);
  ~SceneData() override;

  std::unique_ptr<PreparedScene> prepare(const std::string& name) override;

  /// Reads and checks one scene or template file; returns every fault, one line each.
  std::vector<std::string> checkScene(const std::string& name);
  std::vector<std::string> checkTemplate(const std::string& name);
  /// Checks every scene and template under the assets folder.
  std::vector<std::string> checkAll();

  /// A template by name (read and checked on first use), or nullptr after logging why.
  const Template* findTemplate(const std::string& name);
  /// True when the assets folder holds an asset of this kind and name (one found is
  /// not looked for again).
  bool hasAsset(AssetKind kind, const std::string& name) const;
  /// Marks an asset as present though no file holds it (assets made by the build).
  void addGeneratedAsset(AssetKind kind, const std::string& name);
  /// Every asset that the scenes and templates read so far name, by kind and name.
  const std::set<std::pair<AssetKind, std::string>>& namedAssets() const { return named_; }

  /// How deep templates may include templates, and how many objects one scene or
  /// template may expand to with its templates: data beyond these is refused.
  static constexpr size_t kMaxIncludeDepth = 32;
  static constexpr size_t kMaxExpandedObjects = 100'000;

  const std::filesystem::path& assetsDir() const { return dir_; }
  std::filesystem::path scenePath(const std::string& name) const;
  std::vector<std::string> sceneNames() const;
  std::vector<std::string> templateNames() const;

  /// Creates a copy of a template at this position and rotation; awake and onEnable of
  /// its components run during the call.
  Object* instantiate(World& w, const Template& t, glm::vec3 position, glm::quat rotation,
                      Object* parent);

  /// The SceneData a World reads its scenes from (its scene manager's source), or nullptr.
  static SceneData* of(const World& w);

  struct Impl;

 private:
  bool lookForAsset(AssetKind kind, const std::string& name) const;

  std::filesystem::path dir_;
  Registry& registry_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  std::map<std::string, std::string, std::less<>> templateFaults_;
  // Why a broken template is broken at the root: the first fault down its includes.
  std::map<std::string, std::string, std::less<>> templateCauses_;
  std::vector<std::pair<AssetKind, std::string>> generated_;
  std::set<std::pair<AssetKind, std::string>> named_;
  // Assets found on disk: a scene names the same ones many times, each a file lookup.
  mutable std::set<std::pair<AssetKind, std::string>, std::less<>> found_;
  std::vector<std::string> checking_;  // the templates being checked, outermost first
};

/// Instantiates a template in `w` from the World's own scene data (see
/// SceneData::instantiate); nullptr for an empty reference.
Object* instantiate(World& w, const TemplateRef& t, glm::vec3 position = glm::vec3(0),
                    glm::quat rotation = glm::quat(1, 0, 0, 0), Object* parent = nullptr);

/// Parses JSON text into a Value; on failure returns false and a message with the place.
bool parseJson(std::string_view text, Value& out, std::string& error);
/// Reads a whole file; false when it cannot be read.
bool readFile(const std::filesystem::path& p, std::string& out);

}  // namespace engine
