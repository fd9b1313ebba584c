#pragma once
// An in-memory settings store for tests and headless runs: the semantics of the
// SQLite store (see engine/services/SettingsStore.h) without a file. Values live until the
// store is destroyed. Counts its commits so that tests can check per-frame behaviour.

#include <map>
#include <string>

#include "engine/services/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  int32_t getInt(std::string_view key, int32_t defaultValue) override;
  using SettingsStore::getInt;
  void setInt(std::string_view key, int32_t value) override;
  bool hasKey(std::string_view key) override;
  void flush() override;
  void deleteAll() override;
  void endFrame() override;
  std::vector<std::pair<std::string, int32_t>> list() override;

  /// How many commits (endFrame or flush with something changed) have happened.
  int commitCount() const { return commits_; }
  /// True while some write or deleteAll has not been committed yet.
  bool hasPendingChanges() const { return pending_; }
  bool hasUnsavedChanges() const override { return pending_; }

 private:
  void commit();

  std::map<std::string, int32_t, std::less<>> values_;
  bool pending_ = false;
  int commits_ = 0;
};

}  // namespace engine
