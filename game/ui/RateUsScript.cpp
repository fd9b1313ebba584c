/*
 * Decides when the rating dialogue appears and remembers the player's answer. It can be raised by
 * a launch counter on main-menu instances or by ShowRateDailogue(), which reaches every enabled
 * instance; both end in showDialogue(), where a stored answer blocks it. Values are set here
 * without a flush.
 */
#include "game/ui/RateUsScript.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"
#include "game/ui/MenuLinks.h"
#include "game/ui/SoundManager.h"

namespace game {
namespace {

engine::SettingsStore& store() { return GameStore::get("RateUsScript"); }

}  // namespace

std::vector<engine::Handle<RateUsScript>> RateUsScript::subscribers_;

void RateUsScript::ShowRateDailogue() {
  // A copy: a handler may enable or disable instances.
  std::vector<engine::Handle<RateUsScript>> now = subscribers_;
  for (auto& h : now) {
    if (RateUsScript* r = h.get()) r->showDialogue();
  }
}

void RateUsScript::awake() {
  HideDialogue();
  if (!isMainMenu) return;
  // Counts this awakening too: a stored 2 becomes 3 and schedules the dialogue, then 4 and 5 pass
  // quietly until 6. The new count is stored either way.
  count = store().getInt(keys::RateCount, keys::defaults::RateCount) + 1;
  if (count % 3 == 0) startRoutine(showrateDialogue(1.0f));
  store().setInt(keys::RateCount, count);
}

void RateUsScript::onEnable() { subscribers_.emplace_back(this); }

void RateUsScript::onDisable() {
  std::erase_if(subscribers_, [this](const engine::Handle<RateUsScript>& h) {
    // Also drops handles whose instance no longer exists, so the shared list does not collect dead
    // entries.
    return !h.get() || h.get() == this;
  });
}

engine::Routine RateUsScript::showrateDialogue(float delay) {
  co_await engine::wait(delay);
  showDialogue();
}

void RateUsScript::showDialogue() {
  // Checked when the dialogue is about to open, so an answer given during the delay still
  // suppresses it.
  if (store().getInt(keys::RateStatus, keys::defaults::RateStatus) != 0) return;
  if (engine::Object* d = rateDialogue.get()) d->setActive(true);
}

void RateUsScript::HideDialogue() {
  if (engine::Object* d = rateDialogue.get()) d->setActive(false);
}

void RateUsScript::RateNow() {
  SoundManager::PlaySound(NameOfSounds::Button);
  // The answer is recorded before the page opens and stays recorded even if the link cannot be
  // opened.
  store().setInt(keys::RateStatus, 1);
  MenuLinks::open("store");
  HideDialogue();
}

// Leaves "RateStatus" alone, so the dialogue can come back later, unlike after the other two
// answers.
void RateUsScript::RateLater() {
  HideDialogue();
  SoundManager::PlaySound(NameOfSounds::Button);
}

void RateUsScript::RateNever() {
  store().setInt(keys::RateStatus, 1);
  SoundManager::PlaySound(NameOfSounds::Button);
  HideDialogue();
}

}  // namespace game
