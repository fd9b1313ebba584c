#pragma once
// A value read from a data file (scene, template, asset), free of any parser's types.

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  // Written out rather than defaulted: clang with libstdc++ (the fuzz build) otherwise
  // asks whether pair<string, Value> is default-constructible while Value is incomplete.
  Value() {}  // NOLINT(modernize-use-equals-default)
  Kind kind = Kind::Null;
  bool b = false;
  double n = 0;
  std::string s;
  std::vector<Value> a;
  std::vector<std::pair<std::string, Value>> o;

  static Value null() { return {}; }
  static Value boolean(bool v) {
    Value x;
    x.kind = Kind::Bool;
    x.b = v;
    return x;
  }
  static Value number(double v) {
    Value x;
    x.kind = Kind::Number;
    x.n = v;
    return x;
  }
  static Value string(std::string v) {
    Value x;
    x.kind = Kind::String;
    x.s = std::move(v);
    return x;
  }

  bool isNull() const { return kind == Kind::Null; }
  /// The member of an object value, or nullptr (of a repeated key, the first).
  const Value* get(std::string_view key) const {
    for (auto& [k, v] : o)
      if (k == key) return &v;
    return nullptr;
  }
  Value* get(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value&>(*this).get(key));
  }
  /// A short description for messages: "a number", "a string"...
  std::string kindName() const;
  /// The value written back as compact JSON text.
  std::string toJson() const;
};

}  // namespace engine
