#pragma once
// The Preferences record: ten stored integers, each mirrored by one
// key of keys::prefs. One instance per process, created on the first Instance() call
// with the creation values and then loaded from the store; it reads the store only then.
// Setting any property stores the field and calls Save(), which writes all ten keys
// (in load order, from the record's fields) and flushes the store.
// The store is engine::services().settings, which must be installed first. Main thread only.

#include <cstdint>

namespace game {

class Preferences {
 public:
  /// The single record, created and loaded on first use.
  static Preferences& Instance();
  /// Forgets the instance so that the next Instance() creates and loads a new one (tests).
  static void resetInstanceForTests();

  /// Reads the ten keys into the fields, each with its default.
  void Load();
  /// Writes the ten fields to their keys and flushes the store.
  void Save();
  /// Deletes every key of the store (not only these ten), flushes, and loads again.
  void Reset();

  int32_t Level() const { return _level; }
  void setLevel(int32_t value);
  int32_t LevelUnlock() const { return _levelUnlock; }
  void setLevelUnlock(int32_t value);
  int32_t Score() const { return _score; }
  void setScore(int32_t value);
  int32_t RateUs() const { return _rateUs; }
  void setRateUs(int32_t value);
  int32_t SwordSelected() const { return _SwordSelected; }
  void setSwordSelected(int32_t value);
  int32_t Sword1Unlock() const { return _Sword1Unlock; }
  void setSword1Unlock(int32_t value);
  int32_t Sword2Unlock() const { return _Sword2Unlock; }
  void setSword2Unlock(int32_t value);
  int32_t Removeads() const { return _removeads; }
  void setRemoveads(int32_t value);
  int32_t Unlocklevels() const { return _unlocklevels; }
  void setUnlocklevels(int32_t value);
  int32_t Control() const { return _control; }
  void setControl(int32_t value);

  /// Creation values, also the defaults used when a key is missing.
  struct Defaults {
    static constexpr int32_t level = 1, levelUnlock = 1, score = 0, rateUs = 1, swordSelected = 1,
                             sword1Unlock = 0, sword2Unlock = 0, removeads = 0, unlocklevels = 0,
                             control = 1;
  };

 private:
  Preferences() = default;
  void set(int32_t& field, int32_t value);

  int32_t _level = Defaults::level;
  int32_t _levelUnlock = Defaults::levelUnlock;
  int32_t _score = Defaults::score;
  int32_t _rateUs = Defaults::rateUs;
  int32_t _SwordSelected = Defaults::swordSelected;
  int32_t _Sword1Unlock = Defaults::sword1Unlock;
  int32_t _Sword2Unlock = Defaults::sword2Unlock;
  int32_t _removeads = Defaults::removeads;
  int32_t _unlocklevels = Defaults::unlocklevels;
  int32_t _control = Defaults::control;
};

}  // namespace game
