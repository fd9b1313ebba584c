// Feeds arbitrary addresses and store schemes to the check that decides what may leave
// the game for the browser or the store: it must answer, never crash, and never let
// through an address whose scheme is not http, https or an acceptable store scheme.
// The first byte splits the input into the scheme and the address; a scheme the device
// would refuse is dropped, as the device does.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/backends/system/AddressCheck.h"

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = std::min<std::size_t>(data[0] % 16, rest.size());
  std::string_view scheme = rest.substr(0, split);
  const std::string_view address = rest.substr(split);
  if (!engine::isAcceptableStoreScheme(scheme)) scheme = {};
  const std::string why = engine::addressRefusal(address, scheme);
  (void)engine::printable(address, data[0]);
  if (!why.empty()) return 0;
  const std::string a = lower(address);
  const bool web = a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0;
  const bool store = !scheme.empty() && a.rfind(lower(scheme) + ":", 0) == 0;
  if (!web && !store) __builtin_trap();          // let through with another scheme
  if (address.front() == '-') __builtin_trap();  // would read as an option
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7f || c == ' ') __builtin_trap();  // would reach the opener
  return 0;
}
