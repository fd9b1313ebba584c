/*
 * Decides by text alone whether an address may be opened, and makes rejected text printable.
 * addressRefusal goes from cheap whole-string tests to the scheme and then to what follows it, and
 * the first failing test supplies the reason. Schemes are lowercased before comparison, so case
 * never changes the answer. No state is kept between calls.
 */
#include "engine/backends/system/AddressCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace engine {
namespace {

constexpr std::size_t kMaxAddress = 4096;

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// from 0x80 up are where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isSchemeName(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

bool isAcceptableStoreScheme(std::string_view scheme) {
  // Schemes that run code, read files or carry their own content inline.
  static constexpr std::array<std::string_view, 8> kLocal = {
      "file", "javascript", "data", "vbscript", "about", "blob", "filesystem", "jar"};
  // Lowercasing first means "JavaScript" is found in the list just like "javascript".
  const std::string s = lower(scheme);
  return isSchemeName(s) && std::find(kLocal.begin(), kLocal.end(), s) == kLocal.end();
}

std::string addressRefusal(std::string_view address, std::string_view storeScheme) {
  if (address.empty()) return "empty address";
  // 4096 bytes still pass and 4097 do not; testing this before the loop bounds the scan below.
  if (address.size() > kMaxAddress) return "longer than " + std::to_string(kMaxAddress) + " bytes";
  // A leading '-' would read as an option to the opener program.
  if (address.front() == '-') return "starts with '-'";
  for (char ch : address) {
    if (isControl(static_cast<unsigned char>(ch))) return "contains control characters";
    if (ch == ' ') return "contains spaces";
  }
  // The first colon ends the scheme, so "a:b:c" has scheme "a". An address such as ":x" fails as
  // well, because an empty name is no scheme.
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || !isSchemeName(address.substr(0, colon))) {
    return "no scheme";
  }
  const std::string scheme = lower(address.substr(0, colon));
  const std::string_view rest = address.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return "no host";
    return {};
  }
  if (!storeScheme.empty() && scheme == lower(storeScheme)) {
    if (rest.empty()) return "nothing after the scheme";
    return {};
  }
  return "scheme '" + scheme + "' not allowed";
}

std::string printable(std::string_view text, std::size_t limit) {
  std::string out;
  // The limit counts input bytes before escaping: a newline is one byte of the limit but adds the
  // four characters \x0a to the result.
  for (char ch : text.substr(0, limit)) {
    const auto c = static_cast<unsigned char>(ch);
    if (isControl(c)) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace engine
