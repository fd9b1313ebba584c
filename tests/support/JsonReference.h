#pragma once
// A second reading of JSON text into a Value, through the JSON library's own parser, to
// check the data reader's against: the same text must give the same Value (member order
// and repeated keys kept), and text one refuses the other refuses too.

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/Value.h"

namespace fdtest {

class JsonReference : public nlohmann::json_sax<nlohmann::json> {
 public:
  static constexpr size_t kMaxDepth = 128;

  /// False when the text is not JSON or nests deeper than kMaxDepth.
  static bool read(const std::string& text, engine::Value& out) {
    out = engine::Value{};
    JsonReference r(out);
    return nlohmann::json::sax_parse(text, &r);
  }

  bool null() override { return put(engine::Value::null()); }
  bool boolean(bool v) override { return put(engine::Value::boolean(v)); }
  bool number_integer(number_integer_t v) override {
    return put(engine::Value::number(static_cast<double>(v)));
  }
  bool number_unsigned(number_unsigned_t v) override {
    return put(engine::Value::number(static_cast<double>(v)));
  }
  bool number_float(number_float_t v, const string_t&) override {
    return put(engine::Value::number(v));
  }
  bool string(string_t& v) override { return put(engine::Value::string(std::move(v))); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(engine::Value::Kind::Object); }
  bool key(string_t& k) override {
    stack_.back()->o.emplace_back(std::move(k), engine::Value{});
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(engine::Value::Kind::Array); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  explicit JsonReference(engine::Value& root) : root_(root) {}
  engine::Value& slot() {
    if (stack_.empty()) return root_;
    engine::Value& top = *stack_.back();
    if (top.kind == engine::Value::Kind::Object) return top.o.back().second;
    return top.a.emplace_back();
  }
  bool put(engine::Value v) {
    slot() = std::move(v);
    return true;
  }
  bool open(engine::Value::Kind k) {
    if (stack_.size() >= kMaxDepth) return false;
    engine::Value& v = slot();
    v.kind = k;
    stack_.push_back(&v);
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
  engine::Value& root_;
  std::vector<engine::Value*> stack_;
};

/// Equal kinds and contents, numbers bit for bit as far as the sign of a zero.
inline bool sameValue(const engine::Value& x, const engine::Value& y) {
  using K = engine::Value::Kind;
  if (x.kind != y.kind) return false;
  switch (x.kind) {
    case K::Null:
      return true;
    case K::Bool:
      return x.b == y.b;
    case K::Number:
      return x.n == y.n && std::signbit(x.n) == std::signbit(y.n);
    case K::String:
      return x.s == y.s;
    case K::Array:
      if (x.a.size() != y.a.size()) return false;
      for (size_t i = 0; i < x.a.size(); ++i)
        if (!sameValue(x.a[i], y.a[i])) return false;
      return true;
    case K::Object:
      if (x.o.size() != y.o.size()) return false;
      for (size_t i = 0; i < x.o.size(); ++i)
        if (x.o[i].first != y.o[i].first || !sameValue(x.o[i].second, y.o[i].second)) return false;
      return true;
  }
  return false;
}

}  // namespace fdtest
