// The reader of the data files' JSON (strict: no comments, no trailing commas, strings
// checked to be UTF-8), building Values as it goes. Scene files are half indentation, so
// whitespace and the plain runs of a string are passed over a byte at a time with no other
// work; a file a player's game loads at every level start is read in a fraction of the time
// a general-purpose parser takes.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <charconv>
#include <string>

#include "engine/data/SceneData.h"

namespace engine {

namespace {

constexpr size_t kMaxDepth = 128;  // data files are shallow; a deep one is refused

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  explicit Reader(const std::string& text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  bool document(Value& out) {
    // A byte order mark at the start is allowed and skipped.
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    skipSpace();
    if (!value(out, 0)) return false;
    skipSpace();
    if (p_ != end_) return fail("text after the value");
    return true;
  }

  std::string error;

 private:
  const char* begin_;
  const char* p_;
  const char* end_;

  // Records `what` with the line and column of the current place; returns false.
  bool fail(const std::string& what) {
    int line = 1;
    const char* lineStart = begin_;
    for (const char* q = begin_; q < p_; ++q)
      if (*q == '\n') {
        ++line;
        lineStart = q + 1;
      }
    error = what + " at line " + std::to_string(line) + ", column " +
            std::to_string(p_ - lineStart + 1);
    return false;
  }

  bool atEnd() const { return p_ == end_; }

  // The scanning loops keep their place in a local: a char read may alias the members, so
  // a loop over p_ itself would store and reload it at every byte.
  void skipSpace() {
    const char* p = p_;
    while (p != end_ && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    p_ = p;
  }

  bool value(Value& out, size_t depth) {
    if (atEnd()) return fail("unexpected end of the text");
    switch (*p_) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"':
        out.kind = Value::Kind::String;
        return string(out.s);
      case 't':
        out = Value::boolean(true);
        return literal("true");
      case 'f':
        out = Value::boolean(false);
        return literal("false");
      case 'n':
        out = Value::null();
        return literal("null");
      default:
        if (*p_ == '-' || isDigit(*p_)) return number(out);
        return fail("expected a value");
    }
  }

  bool literal(const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0)
      return fail("expected a value");
    p_ += n;
    return true;
  }

  bool enter(size_t depth) {
    if (depth < kMaxDepth) return true;
    return fail("nesting deeper than " + std::to_string(kMaxDepth));
  }

  bool object(Value& out, size_t depth) {
    if (!enter(depth)) return false;
    out.kind = Value::Kind::Object;
    ++p_;
    skipSpace();
    if (!atEnd() && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      if (atEnd() || *p_ != '"') return fail("expected a key in quotes");
      auto& member = out.o.emplace_back();
      if (!string(member.first)) return false;
      skipSpace();
      if (atEnd() || *p_ != ':') return fail("expected ':' after the key");
      ++p_;
      skipSpace();
      if (!value(member.second, depth + 1)) return false;
      skipSpace();
      if (!atEnd() && *p_ == ',') {
        ++p_;
        skipSpace();
        continue;
      }
      if (!atEnd() && *p_ == '}') {
        ++p_;
        return true;
      }
      return fail("expected ',' or '}'");
    }
  }

  bool array(Value& out, size_t depth) {
    if (!enter(depth)) return false;
    out.kind = Value::Kind::Array;
    ++p_;
    skipSpace();
    if (!atEnd() && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      if (!value(out.a.emplace_back(), depth + 1)) return false;
      skipSpace();
      if (!atEnd() && *p_ == ',') {
        ++p_;
        skipSpace();
        continue;
      }
      if (!atEnd() && *p_ == ']') {
        ++p_;
        return true;
      }
      return fail("expected ',' or ']'");
    }
  }

  // A string from its opening quote; its text, escapes decoded, is appended to `s`.
  bool string(std::string& s) {
    ++p_;
    for (;;) {
      const char* run = p_;
      const char* p = p_;
      while (p != end_) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p;
      }
      p_ = p;
      s.append(run, p_);
      if (atEnd()) return fail("a string without its closing quote");
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20) return fail("a control character in a string");
      if (!(c == '\\' ? escape(s) : utf8(s))) return false;
    }
  }

  // One multi-byte UTF-8 sequence (the shortest form of a code point that is not a
  // surrogate), copied as it is.
  bool utf8(std::string& s) {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const unsigned char c = u[0];
    int follow = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the first continuation byte
    if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return fail("not UTF-8 in a string");
    }
    if (end_ - p_ <= follow || u[1] < lo || u[1] > hi) return fail("not UTF-8 in a string");
    for (int i = 2; i <= follow; ++i)
      if (u[i] < 0x80 || u[i] > 0xBF) return fail("not UTF-8 in a string");
    s.append(p_, static_cast<size_t>(follow) + 1);
    p_ += follow + 1;
    return true;
  }

  bool hex4(unsigned& out) {
    if (end_ - p_ < 4) return fail("a \\u escape needs four hex digits");
    out = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      const char c = *p_;
      unsigned d = 0;
      if (isDigit(c)) d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
      else return fail("a \\u escape needs four hex digits");
      out = out * 16 + d;
    }
    return true;
  }

  static void encode(unsigned cp, std::string& s) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // An escape from its backslash.
  bool escape(std::string& s) {
    ++p_;
    if (atEnd()) return fail("a string without its closing quote");
    const char c = *p_++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        s += c;
        return true;
      case 'b':
        s += '\b';
        return true;
      case 'f':
        s += '\f';
        return true;
      case 'n':
        s += '\n';
        return true;
      case 'r':
        s += '\r';
        return true;
      case 't':
        s += '\t';
        return true;
      case 'u': {
        unsigned cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("a low surrogate without its high one");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          unsigned low = 0;
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
            return fail("a high surrogate without its low one");
          p_ += 2;
          if (!hex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return fail("a high surrogate without its low one");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        encode(cp, s);
        return true;
      }
      default:
        --p_;
        return fail("an unknown escape in a string");
    }
  }

  bool number(Value& out) {
    const char* start = p_;
    if (*p_ == '-') ++p_;
    if (atEnd() || !isDigit(*p_)) return fail("expected a digit");
    if (*p_ == '0') ++p_;
    else
      while (!atEnd() && isDigit(*p_)) ++p_;
    bool whole = true;
    if (!atEnd() && *p_ == '.') {
      whole = false;
      ++p_;
      if (atEnd() || !isDigit(*p_)) return fail("expected a digit after the point");
      while (!atEnd() && isDigit(*p_)) ++p_;
    }
    if (!atEnd() && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (!atEnd() && (*p_ == '+' || *p_ == '-')) ++p_;
      if (atEnd() || !isDigit(*p_)) return fail("expected a digit in the exponent");
      while (!atEnd() && isDigit(*p_)) ++p_;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(start, p_, v);
    if (ec == std::errc::result_out_of_range) {
      // Too large, or too small to be held but for zero or a denormal: the C library's
      // reading (in the "C" locale's notation, which JSON's is) says which.
      static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
      const std::string copy(start, p_);
      v = strtod_l(copy.c_str(), nullptr, c);
    } else if (ec != std::errc() || end != p_) {
      return fail("not a number");
    }
    if (!std::isfinite(v)) {
      p_ = start;
      return fail("a number too large");
    }
    if (whole && v == 0) v = 0;  // "-0" is the integer zero
    out = Value::number(v);
    return true;
  }
};

}  // namespace

bool parseJson(const std::string& text, Value& out, std::string& error) {
  out = Value{};
  Reader reader(text);
  if (reader.document(out)) return true;
  error = reader.error;
  out = Value{};
  return false;
}

}  // namespace engine
