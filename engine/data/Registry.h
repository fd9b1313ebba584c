#pragma once
// The component registry: every component type that scene data may name, with its
// fields (by the exact names the code uses) and the operations that buttons and delayed
// calls may name. One explicit table per library (engine, game), no static-init tricks:
//
//   reg.add<Manager>("Manager")
//      .field("CurrentLevel", &Manager::CurrentLevel)
//      .op("LevelComplete", &Manager::LevelComplete)
//      .op("selectLevel", &Manager::selectLevel);   // void(int)

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"
#include "engine/data/Value.h"

namespace engine {

/// Field kinds that scene data can set.
enum class FieldKind {
  Number,
  Integer,
  Bool,
  String,
  Vector,
  Array,
  ObjectRef,
  ComponentRef,
  TemplateRef,
  AssetRef,
  OnClick
};
const char* fieldKindName(FieldKind k);

/// Argument kinds of an operation.
enum class ArgKind { None, Int, Float, Bool, Text };
const char* argKindName(ArgKind k);

/// What a field binding may ask about the data being loaded.
class BindContext {
 public:
  virtual ~BindContext() = default;
  /// The object with this scene id, or nullptr. Null while only checking.
  virtual Object* object(const std::string& id) const = 0;
  /// True when the data declares an object with this id.
  virtual bool hasObject(const std::string& id) const = 0;
  /// The registered types of the components the data puts on the object with this id.
  virtual std::vector<const struct TypeInfo*> componentTypes(const std::string& id) const = 0;
  virtual const Template* findTemplate(const std::string& name) const = 0;
  virtual bool hasAsset(AssetKind kind, const std::string& name) const = 0;
  /// True while only checking (no objects exist; bindings must not assign).
  virtual bool checking() const = 0;
};

struct FieldInfo {
  std::string name;
  FieldKind kind;
  /// Checks `v` and, unless checking, assigns it to the component. Returns "" or the fault.
  std::function<std::string(Component&, const Value&, const BindContext&)> apply;
  /// The field's current value as text (for `familyday dump`).
  std::function<std::string(const Component&)> show;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::function<bool(const Component&)> isInstance;  // dynamic type test
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  /// True when components of this type are also of type `base` (same class or derived).
  bool isA(const TypeInfo& base) const;
  std::unique_ptr<Component> prototype;  // one instance for type tests while checking
};

/// The values a number field, or each part of a vector field, may take (both ends in).
struct FieldRange {
  double min;
  double max;
};

template <class T>
struct FieldTraits;  // defined in RegistryTraits.h

class Registry;

/// Adds fields and operations to one type.
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(Registry& r, TypeInfo& t) : reg_(r), t_(t) {}
  /// Adds a field by its member: of T, or of a base that T inherits it from.
  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*member);
  /// A number or vector field whose values data must keep within `range`.
  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*member, FieldRange range);
  TypeBuilder& op(std::string name, void (T::*fn)());
  TypeBuilder& op(std::string name, void (T::*fn)(int));
  TypeBuilder& op(std::string name, void (T::*fn)(float));
  TypeBuilder& op(std::string name, void (T::*fn)(bool));
  TypeBuilder& op(std::string name, void (T::*fn)(std::string));
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&));
  /// Inherits the fields and operations registered for a base type (add the base first).
  TypeBuilder& inherit(std::string_view baseName);

 private:
  Registry& reg_;
  TypeInfo& t_;
};

class Registry : public ComponentTypes {
 public:
  /// Registers (or replaces) a type under a name.
  template <class T>
  TypeBuilder<T> add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>,
                  "Registry::add: T must derive from engine::Component");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->make = [] { return std::unique_ptr<Component>(new T()); };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if (info->make) info->prototype = info->make();
    TypeInfo& ref = *info;
    byName_[name] = std::move(info);
    byCpp_[std::type_index(typeid(T))] = &ref;
    return TypeBuilder<T>(*this, ref);
  }
  const TypeInfo* find(std::string_view name) const;
  template <class T>
  const TypeInfo* find() const {
    auto it = byCpp_.find(std::type_index(typeid(T)));
    return it == byCpp_.end() ? nullptr : it->second;
  }
  /// The registered type of a component's dynamic class, or nullptr.
  const TypeInfo* findDynamic(const Component& c) const {
    auto it = byCpp_.find(std::type_index(typeid(c)));
    return it == byCpp_.end() ? nullptr : it->second;
  }
  /// Creates a component of a registered type (nullptr for unknown or abstract types).
  std::unique_ptr<Component> make(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;

  /// The process-wide registry.
  static Registry& instance();

  // What a World asks of the component types.
  const TypeInfo* typeOf(const Component& c) const override { return findDynamic(c); }
  std::string_view nameOf(const TypeInfo& t) const override { return t.name; }
  void callOperation(Component& c, std::string_view op) const override;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byCpp_;
};

/// Calls a named operation without an argument; logs a line when the type has none.
void callOperation(Component& c, std::string_view op);

}  // namespace engine

#include "engine/data/RegistryTraits.h"
