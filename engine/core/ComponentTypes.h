#pragma once
// What the runtime knows of component types, handed to a World by the layer that keeps
// them (the registry): the type of a component made in code, and named operations for
// delayed calls.

#include <string_view>

namespace engine {

class Component;
struct TypeInfo;

class ComponentTypes {
 public:
  virtual ~ComponentTypes() = default;
  /// The registered type of a component made in code, or nullptr.
  virtual const TypeInfo* typeOf(const Component& c) const = 0;
  /// The name of a registered type.
  virtual std::string_view nameOf(const TypeInfo& t) const = 0;
  /// Calls the operation `op` of `c` by name; logs a line when `c` has none of that name.
  virtual void callOperation(Component& c, std::string_view op) const = 0;
};

}  // namespace engine
