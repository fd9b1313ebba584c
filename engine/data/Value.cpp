/*
 * Turns a Value into text, either a phrase for its kind or JSON built by recursing through nested
 * arrays and objects, where strings and object keys share one quoting helper.
 */
#include "engine/data/Value.h"

#include "engine/data/Registry.h"

namespace engine {

std::string Value::kindName() const {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "?";
}

namespace {
void quote(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    // Only the backslash is added here; the character itself follows at the end of the loop body.
    if (c == '"' || c == '\\') out += '\\';
    // A control character becomes one space, so a newline between a and b gives "a b".
    if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
      continue;
    }
    out += c;
  }
  out += '"';
}
}  // namespace

std::string Value::toJson() const {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return b ? "true" : "false";
    case Kind::Number:
      return detail::showNumber(n);
    case Kind::String: {
      std::string out;
      quote(out, s);
      return out;
    }
    case Kind::Array: {
      std::string out = "[";
      for (size_t i = 0; i < a.size(); ++i) out += (i ? "," : "") + a[i].toJson();
      return out + "]";
    }
    case Kind::Object: {
      std::string out = "{";
      // Members keep their stored order, and a repeated key is written each time, though get()
      // finds only the first.
      for (size_t i = 0; i < o.size(); ++i) {
        if (i) out += ",";
        quote(out, o[i].first);
        out += ":" + o[i].second.toJson();
      }
      return out + "}";
    }
  }
  return "null";
}

}  // namespace engine
