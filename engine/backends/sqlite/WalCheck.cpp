/*
 * Loads the whole log into memory, checks its header, then walks the frames at a fixed stride
 * while one checksum runs on from the header through each current frame. Every stored sum
 * therefore depends on all current bytes before it, so frames must be added in file order. A
 * missing file reads as empty and counts as undamaged.
 */
#include "engine/backends/sqlite/WalCheck.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace engine::sqlite_settings {
namespace {

constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagicLittle = 0x377f0682;  // checksum words read little-endian
constexpr uint32_t kMagicBig = 0x377f0683;     // checksum words read big-endian

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t littleEndian(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
}

/// The log's running checksum: pairs of 32-bit words added into two sums.
struct Checksum {
  uint32_t s0 = 0, s1 = 0;
  bool big = false;
  void add(const unsigned char* p, size_t n) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
      uint32_t x0 = big ? bigEndian(p + i) : littleEndian(p + i);
      uint32_t x1 = big ? bigEndian(p + i + 4) : littleEndian(p + i + 4);
      // The order matters: s0 takes the old s1, then s1 takes the new s0, both wrapping at 32
      // bits. From zero, words 1, 2 give 1, 3; then 3, 4 give 7, 14.
      s0 += x0 + s1;
      s1 += x1 + s0;
    }
  }
  bool matches(const unsigned char* p) const {
    return bigEndian(p) == s0 && bigEndian(p + 4) == s1;
  }
};

std::vector<unsigned char> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool validPageSize(uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

std::optional<std::string> walDamage(const std::filesystem::path& wal) {
  const std::vector<unsigned char> log = readAll(wal);
  if (log.empty()) return std::nullopt;
  if (log.size() < kHeaderBytes)
    return "the log is shorter than its header (" + std::to_string(log.size()) + " bytes)";
  const unsigned char* h = log.data();
  uint32_t magic = bigEndian(h);
  uint32_t pageSize = bigEndian(h + 8);
  Checksum sum;
  sum.big = magic == kMagicBig;
  // Covers the header up to its own stored sum at byte 24; the result also seeds the first frame's
  // sum.
  sum.add(h, 24);
  if ((magic != kMagicLittle && magic != kMagicBig) || !validPageSize(pageSize) ||
      !sum.matches(h + 24)) {
    return "the log's header fails its check";
  }
  const uint32_t salt1 = bigEndian(h + 16), salt2 = bigEndian(h + 20);
  const size_t frameBytes = kFrameHeaderBytes + pageSize;
  // Division drops a partly written last frame: with 4096-byte pages a frame takes 4120 bytes, so
  // an 8372-byte log holds 2.
  const size_t frames = (log.size() - kHeaderBytes) / frameBytes;
  std::optional<size_t> broken;  // first frame of this log that fails
  for (size_t i = 0; i < frames; ++i) {
    const unsigned char* f = h + kHeaderBytes + i * frameBytes;
    bool first = bigEndian(f + 8) == salt1, second = bigEndian(f + 12) == salt2;
    if (first != second) return "frame " + std::to_string(i + 1) + " of the log has a damaged salt";
    if (!first) continue;  // a frame of an older log
    if (broken) return "frame " + std::to_string(*broken + 1) + " of the log fails its checksum";
    // Only the first 8 header bytes and the page are summed; the salts and the stored sum are left
    // out.
    sum.add(f, 8);
    sum.add(f + kFrameHeaderBytes, pageSize);
    if (!sum.matches(f + 16)) broken = i;
  }
  if (broken) return "frame " + std::to_string(*broken + 1) + " of the log fails its checksum";
  return std::nullopt;
}

}  // namespace engine::sqlite_settings
