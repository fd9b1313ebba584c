#pragma once
// The settings store: a persistent table of integer values by text key (the game
// stores no floats and no strings). One store per process, reached through
// engine::services().settings; main thread only.
//
// Contents
//   SettingsStore   the six operations of the platform contract, plus setInts, endFrame and list
//
// Semantics every backend keeps:
//   - A missing key is never an error: reads give the caller's default (or 0).
//   - Writes take effect in memory at once (a read right after a write sees it).
//   - Writes reach permanent storage at the end of the frame (endFrame, one
//     transaction for the whole frame) or at flush, whichever comes first. A crash
//     loses at most the writes of the frame in progress.
//   - Writing the value a key already holds costs nothing and is not a change.
//   - The store never throws and never stops the game: a failed save is logged once
//     and the values stay in memory (see the backend for its retry rule). Whether
//     changes are reaching permanent storage can be asked (savingProblem), so that
//     the player and the prefs command can be told.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  /// Reads an integer; `defaultValue` when the key is missing.
  virtual int32_t getInt(std::string_view key, int32_t defaultValue) = 0;
  /// Reads an integer without a default: a missing key gives 0.
  int32_t getInt(std::string_view key) { return getInt(key, 0); }
  /// Stores `value` under `key` (created when missing). Committed at endFrame or flush.
  virtual void setInt(std::string_view key, int32_t value) = 0;
  /// True when the key holds a value (written earlier, and not deleted since).
  virtual bool hasKey(std::string_view key) = 0;
  /// Commits every pending write now.
  virtual void flush() = 0;
  /// Stores every pair and commits at once, all in the same transaction as any other
  /// pending write: after a crash either every value of the call is there or none is.
  /// For changes that must never be seen half done (a price paid and what it bought).
  virtual void setInts(std::span<const std::pair<std::string_view, int32_t>> values) {
    for (const auto& [key, value] : values) setInt(key, value);
    flush();
  }
  /// Deletes every key (pending writes included). Committed with the next endFrame or
  /// flush, like a write.
  virtual void deleteAll() = 0;
  /// Called by the main loop at the end of every frame: commits that frame's writes in one transaction.
  /// A frame with no changed value does no I/O.
  virtual void endFrame() = 0;
  /// Every key and value, sorted by key (for the prefs command and tests).
  virtual std::vector<std::pair<std::string, int32_t>> list() = 0;
  /// Empty while changes reach permanent storage; otherwise one line saying why they
  /// do not (saving is off for the session, or the last commit failed).
  virtual std::string savingProblem() const { return {}; }
  /// True while some change has not reached permanent storage.
  virtual bool hasUnsavedChanges() const { return false; }
};

}  // namespace engine
