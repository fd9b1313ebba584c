#pragma once
// The checksum kept beside each settings row, so that a changed byte in a key or a
// value (which SQLite's own checks do not read) is found at open. Internal to the
// SQLite backend.

#include <cstdint>
#include <string_view>

namespace engine::sqlite_settings {

/// FNV-1a (64 bit) over the key's bytes, a separator and the value's four bytes.
inline int64_t rowChecksum(std::string_view key, int32_t value) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](unsigned char byte) {
    h ^= byte;
    h *= 0x100000001b3ull;
  };
  for (char c : key) mix(static_cast<unsigned char>(c));
  mix(0xff);  // never a byte of UTF-8 text: "ab"+1 and "a"+... cannot meet
  auto v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(v >> shift));
  return static_cast<int64_t>(h);
}

}  // namespace engine::sqlite_settings
