#pragma once
// Field types that refer to other things: templates, assets, and on-click bindings.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/data/Value.h"

namespace engine {

class Object;
class Component;
class Template;
struct TypeInfo;
struct OpInfo;

/// A reference to a template (prefab) by name; instantiate it with instantiate().
struct TemplateRef {
  std::string name;
  const Template* tmpl = nullptr;
  explicit operator bool() const { return tmpl != nullptr; }
};

/// The kinds of asset a field can name.
enum class AssetKind { Material, Sound, Texture, AnimationController, Model };
const char* assetKindName(AssetKind k);

/// A reference to an asset by name (a file stem under its assets/ folder).
template <AssetKind K>
struct AssetRef {
  static constexpr AssetKind kind = K;
  std::string name;
  bool empty() const { return name.empty(); }
};
using MaterialRef = AssetRef<AssetKind::Material>;
using SoundRef = AssetRef<AssetKind::Sound>;
using TextureRef = AssetRef<AssetKind::Texture>;
using AnimatorRef = AssetRef<AssetKind::AnimationController>;
using ModelRef = AssetRef<AssetKind::Model>;

/// The on-click list of a button: each entry calls a named operation of a component.
struct OnClick {
  struct Binding {
    Handle<Object> target;
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    Value arg;  // Null when the operation takes no argument
  };
  std::vector<Binding> bindings;
  /// Calls every binding in order; a target that is gone is skipped.
  void invoke() const;
};

}  // namespace engine
