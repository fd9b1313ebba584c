/*
 * Keeps a write-through copy of ten stored integers in one lazily created object. Getters answer
 * from memory, and each setter goes through set(), which changes one field and then saves the
 * whole record. The store is read back only by Load(), so the fields and not the store are the
 * authority between loads.
 */
#include "game/state/Preferences.h"

#include <memory>

#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {
namespace {

// The local static is built on the first call, so it does not depend on the initialisation order
// of other files' globals. Holding a pointer lets the test reset drop the record.
std::unique_ptr<Preferences>& slot() {
  static std::unique_ptr<Preferences> instance;
  return instance;
}

engine::SettingsStore& store() { return GameStore::get("Preferences"); }

}  // namespace

Preferences& Preferences::Instance() {
  auto& instance = slot();
  if (!instance) {
    instance.reset(new Preferences());
    instance->Load();
  }
  return *instance;
}

// References obtained earlier from Instance() dangle after this call, so callers must fetch the
// record again.
void Preferences::resetInstanceForTests() { slot().reset(); }

void Preferences::Load() {
  engine::SettingsStore& s = store();
  _level = s.getInt(keys::prefs::level, Defaults::level);
  _levelUnlock = s.getInt(keys::prefs::levelUnlock, Defaults::levelUnlock);
  _score = s.getInt(keys::prefs::score, Defaults::score);
  _rateUs = s.getInt(keys::prefs::rateUs, Defaults::rateUs);
  _control = s.getInt(keys::prefs::control, Defaults::control);
  _SwordSelected = s.getInt(keys::prefs::swordSelected, Defaults::swordSelected);
  _Sword1Unlock = s.getInt(keys::prefs::sword1Unlock, Defaults::sword1Unlock);
  _Sword2Unlock = s.getInt(keys::prefs::sword2Unlock, Defaults::sword2Unlock);
  _removeads = s.getInt(keys::prefs::removeads, Defaults::removeads);
  _unlocklevels = s.getInt(keys::prefs::unlocklevels, Defaults::unlocklevels);
}

// Values that other code wrote to these keys since the last Load() are overwritten here, even when
// only one property was changed.
void Preferences::Save() {
  engine::SettingsStore& s = store();
  s.setInt(keys::prefs::level, _level);
  s.setInt(keys::prefs::levelUnlock, _levelUnlock);
  s.setInt(keys::prefs::score, _score);
  s.setInt(keys::prefs::rateUs, _rateUs);
  s.setInt(keys::prefs::control, _control);
  s.setInt(keys::prefs::swordSelected, _SwordSelected);
  s.setInt(keys::prefs::sword1Unlock, _Sword1Unlock);
  s.setInt(keys::prefs::sword2Unlock, _Sword2Unlock);
  s.setInt(keys::prefs::removeads, _removeads);
  s.setInt(keys::prefs::unlocklevels, _unlocklevels);
  s.flush();
}

void Preferences::Reset() {
  engine::SettingsStore& s = store();
  // The keys must be gone before Load() runs, as only a missing key yields its default. Without
  // the reload, the old fields would return to the store at the next setter call.
  s.deleteAll();
  s.flush();
  Load();
}

// The field must be one of this record's own members, because Save() takes its values from them.
// An unchanged value still costs ten writes and a flush.
void Preferences::set(int32_t& field, int32_t value) {
  field = value;
  Save();
}

void Preferences::setLevel(int32_t value) { set(_level, value); }
void Preferences::setLevelUnlock(int32_t value) { set(_levelUnlock, value); }
void Preferences::setScore(int32_t value) { set(_score, value); }
void Preferences::setRateUs(int32_t value) { set(_rateUs, value); }
void Preferences::setSwordSelected(int32_t value) { set(_SwordSelected, value); }
void Preferences::setSword1Unlock(int32_t value) { set(_Sword1Unlock, value); }
void Preferences::setSword2Unlock(int32_t value) { set(_Sword2Unlock, value); }
void Preferences::setRemoveads(int32_t value) { set(_removeads, value); }
void Preferences::setUnlocklevels(int32_t value) { set(_unlocklevels, value); }
void Preferences::setControl(int32_t value) { set(_control, value); }

}  // namespace game
