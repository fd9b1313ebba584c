/*
 * Prepares the selected level while game time and sound are at 0, then counts its time limit down.
 * start() reads the stored level index, which picks the limit, the objective text, the level root
 * and the spawn point. The timer is a chain of routines: wait() makes the first tick(), and each
 * tick() starts the next one until less than a second is left, when it calls the manager's
 * LevelFail(). Chains share currentLevelTime, so two running at once count it down twice as fast.
 * Revive() refills the limit and starts a new chain, because the tick that failed the level does
 * not re-arm.
 */
#include "game/level/LevelHandler.h"

#include <algorithm>
#include <cstdio>

#include "engine/components/render/RenderSettings.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/DeviceService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/level/Manager.h"
#include "game/level/SkinMaterial.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {

namespace {
int stored(std::string_view key, int fallback) {
  return GameStore::get("LevelHandler").getInt(key, fallback);
}
void setText(const engine::Handle<engine::Text>& t, const std::string& s) {
  if (auto* p = t.get()) p->text = s;
}
}  // namespace

void LevelHandler::awake() { instance = this; }

void LevelHandler::onDestroy() {
  // The static sceneSky outlives this object, so a handler already replaced as instance must not
  // clear the value of its successor.
  if (instance.get() == this) sceneSky = {};
}

// A bad index gives 0 seconds, so the first tick finds no time left and fails the level.
int LevelHandler::limitFor(int index) const {
  if (index >= 0 && index < static_cast<int>(levelTimings.size())) return levelTimings[index];
  engine::log("LevelHandler: no entry " + std::to_string(index) + " in levelTimings");
  return 0;
}

// Silent on a bad index, because update() calls it every frame; start() logs the gap once.
const std::string& LevelHandler::objectiveFor(int index) const {
  static const std::string none;
  if (index >= 0 && index < static_cast<int>(objectives.size())) return objectives[index];
  return none;
}

void LevelHandler::start() {
  engine::Time& t = world().time();
  t.timeScale = 0.0f;
  t.masterVolume = 0.0f;
  level = stored(keys::SelectedLevel, 0);
  currentLevelTime = limitFor(level);
  if (level < 0 || level >= static_cast<int>(objectives.size()))
    engine::log("LevelHandler: no entry " + std::to_string(level) + " in objectives");
  setText(ObjectiveText, objectiveFor(level));
  if (engine::Object* root = level >= 0 ? object().child(static_cast<size_t>(level)) : nullptr)
    root->setActive(true);
  else
    engine::log("LevelHandler " + object().path() + ": no level root for level " +
                std::to_string(level));
  engine::Object* p = Player.get();
  engine::Object* spawns = Spawnpoints.get();
  engine::Object* spawn =
      spawns && level >= 0 ? spawns->child(static_cast<size_t>(level)) : nullptr;
  if (p && spawn) p->setPosition(spawn->position());
  else engine::log("LevelHandler: no spawn point for level " + std::to_string(level));
  // The time scale is still 0, so the first tick comes one game second after play begins.
  startRoutine(wait());
  if (stored(keys::mom, 0) == 1 && p) SkinMaterial::apply(p->child(0), blueTop, "LevelHandler");
  Manager* m = Manager::instance.get();
  if (m && m->CurrentLevel == 7) {
    sceneSky = skybox;
    if (auto* sky = world().findFirst<engine::RenderSettings>()) sky->skybox = skybox;
    if (auto* l = light.get()) l->setActive(false);
  }
}

void LevelHandler::update() {
  const std::string& o = objectiveFor(level);
  setText(MainObjectiveText, o);
  setText(MainObjectiveText2, o);
}

void LevelHandler::startTimer() { startRoutine(wait()); }

engine::Routine LevelHandler::wait() { return tick(world().time().time + 1.0); }

engine::Routine LevelHandler::tick(double due) {
  co_await engine::wait(std::max(0.0, due - world().time().time));
  timeChekker();
  // The count has already dropped here: a limit of 3 shows 00:03, 00:02 and 00:01, and the third
  // tick leaves 0 and fails the level.
  if (currentLevelTime >= 1) {
    startRoutine(tick(due + 1.0));
  } else if (Manager* m = Manager::instance.get()) {
    m->LevelFail();
  } else {
    engine::log("LevelHandler: time is up but the scene has no level manager");
  }
}

void LevelHandler::timeChekker() {
  if (currentLevelTime > 0) {
    setText(timebar, FormatSeconds(static_cast<float>(currentLevelTime)));
    currentLevelTime -= 1;
  } else {
    setText(timebar, FormatSeconds(0.0f));
  }
}

std::string LevelHandler::FormatSeconds(float elapsed) {
  // Hundredths in 64 bits: a huge limit must not overflow into a negative time.
  long long h = static_cast<long long>(static_cast<double>(elapsed) * 100.0);
  // For 125.5 s, h is 12550: 2 whole minutes, and the remaining 550 hundredths give 5 seconds, so
  // "02:05".
  long long minutes = h / 6000;
  long long seconds = (h % 6000) / 100;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
  return buf;
}

void LevelHandler::Revive() {
  auto* device = engine::services().device;
  // Without a device service the network check is skipped and the revive goes ahead.
  if (device && !device->networkReachable()) {
    if (auto* c = ConnectInternet.get()) c->setActive(true);
    return;
  }
  if (auto* f = LevelFail.get()) f->setActive(false);
  engine::Time& t = world().time();
  t.timeScale = 1.0f;
  t.masterVolume = 1.0f;
  currentLevelTime = limitFor(level);
  startRoutine(wait());
}

}  // namespace game
