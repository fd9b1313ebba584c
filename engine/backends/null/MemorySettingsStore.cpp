/*
 * Keeps integer settings in a sorted map and imitates commits with a flag and a counter. Writes
 * set `pending_`; `flush` and `endFrame` both go through `commit`, which clears it.
 */
#include "engine/backends/null/MemorySettingsStore.h"

namespace engine {

int32_t MemorySettingsStore::getInt(std::string_view key, int32_t defaultValue) {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void MemorySettingsStore::setInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second != value) {
    it->second = value;
  } else {
    return;  // unchanged: not a change
  }
  pending_ = true;
}

bool MemorySettingsStore::hasKey(std::string_view key) {
  return values_.find(key) != values_.end();
}

void MemorySettingsStore::flush() { commit(); }

void MemorySettingsStore::deleteAll() {
  values_.clear();
  // Set even when the store was already empty, so this leads to a commit too.
  pending_ = true;
}

void MemorySettingsStore::endFrame() { commit(); }

std::vector<std::pair<std::string, int32_t>> MemorySettingsStore::list() {
  return {values_.begin(), values_.end()};  // std::map is already sorted by key
}

void MemorySettingsStore::commit() {
  // A `flush` followed by `endFrame` with no write between them counts once.
  if (!pending_) return;
  pending_ = false;
  ++commits_;
}

}  // namespace engine
