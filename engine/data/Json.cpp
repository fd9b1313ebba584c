// The data files' JSON, read by the JSON library's SAX parser straight into Values.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/SceneData.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds a Value from the parser's events: no intermediate JSON tree. (Not derived from the
// library's SAX interface: the parser takes any type with these members, and calls them
// directly.)
class ValueBuilder {
 public:
  explicit ValueBuilder(Value& root) : root_(root) {}
  bool null() { return put(Value::null()); }
  bool boolean(bool v) { return put(Value::boolean(v)); }
  bool number_integer(Json::number_integer_t v) {
    return put(Value::number(static_cast<double>(v)));
  }
  bool number_unsigned(Json::number_unsigned_t v) {
    return put(Value::number(static_cast<double>(v)));
  }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Value::number(v)); }
  bool string(Json::string_t& v) { return put(Value::string(std::move(v))); }
  bool binary(Json::binary_t&) { return put(Value::null()); }
  bool start_object(std::size_t) { return open(Value::Kind::Object); }
  bool key(Json::string_t& k) {
    stack_.back()->o.emplace_back(std::move(k), Value{});
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Value::Kind::Array); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    return false;
  }
  std::string error;

 private:
  // The slot the next value goes into: the root, the last key's value, or a new element.
  Value& slot() {
    if (stack_.empty()) return root_;
    Value& top = *stack_.back();
    if (top.kind == Value::Kind::Object) return top.o.back().second;
    return top.a.emplace_back();
  }
  bool put(Value v) {
    slot() = std::move(v);
    return true;
  }
  bool open(Value::Kind k) {
    // Data files are shallow; a very deep one is refused before it can exhaust the stack.
    if (stack_.size() >= kMaxDepth) {
      error = "nesting deeper than " + std::to_string(kMaxDepth);
      return false;
    }
    Value& v = slot();
    v.kind = k;
    stack_.push_back(&v);
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
  static constexpr size_t kMaxDepth = 128;
  Value& root_;
  std::vector<Value*> stack_;
};

}  // namespace

bool parseJson(std::string_view text, Value& out, std::string& error) {
  out = Value{};
  // The parser takes a zero byte for the end of the text; what follows one would be
  // dropped without a word.
  if (const void* zero = std::memchr(text.data(), 0, text.size())) {
    const size_t at = static_cast<size_t>(static_cast<const char*>(zero) - text.data());
    error = "a zero byte at offset " + std::to_string(at);
    return false;
  }
  ValueBuilder builder(out);
  if (Json::sax_parse(text.begin(), text.end(), &builder)) return true;
  error = builder.error.empty() ? "not valid JSON" : builder.error;
  out = Value{};
  return false;
}

}  // namespace engine
