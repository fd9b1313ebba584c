/*
 * Builds numbered store keys by appending a decimal number directly to a prefix. The number is not
 * range-checked: -1 gives "Level-1".
 */
#include "game/state/StoredKeys.h"

namespace game {
namespace {

std::string numbered(std::string_view prefix, int32_t n) {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

}  // namespace

std::string levelKey(int32_t n) { return numbered(keys::LevelPrefix, n); }
std::string playerKey(int32_t n) { return numbered(keys::PlayerPrefix, n); }
std::string bikeKey(int32_t n) { return numbered(keys::BikePrefix, n); }

}  // namespace game
