/*
 * Runs one ride towards falling z. awake() picks the stretch from the stored level and places the
 * vehicle and finish line, update() compares the vehicle's position with the limits, and the ride
 * ends in finish() or fail(). outcome_ leaves Riding once, and from then on update(), fail() and
 * PauseGame() do nothing. Rides are linked through the store: nextLevel() writes the level that
 * the reloaded scene's awake() reads, while finish() raises the separate unlocked count.
 */
#include "game/course/CourseRun.h"

#include <algorithm>
#include <cmath>

#include "engine/components/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"

namespace game {

CourseRun* CourseRun::instance = nullptr;

namespace {

void setText(const engine::ObjectRef& ref, const std::string& s) {
  if (engine::Object* o = ref.get())
    if (auto* t = o->get<engine::Text>()) t->text = s;
}

// A panel that is active itself but sits under an inactive parent counts as not shown.
bool shown(const engine::ObjectRef& ref) {
  engine::Object* o = ref.get();
  return o && o->activeInHierarchy();
}

}  // namespace

void CourseRun::awake() {
  instance = this;
  if (levelList != "forest" && levelList != "train") {
    engine::log("CourseRun " + object().path() + ": levelList \"" + levelList +
                "\" is neither forest nor train; riding as forest");
    levelList = "forest";
  }
  auto& store = GameStore::get("CourseRun");
  level_ = forest() ? store.getInt(keys::forestLevelNumber, keys::defaults::forestLevelNumber)
                    : store.getInt(keys::TrainLevelNumber, 1);
  // The shorter list sets the count, so the index k below is valid in both lists.
  const size_t stretches = std::min(stretchStart.size(), stretchFinish.size());
  if (!vehicle) vehicle = world().findWithTag("bicycle");
  if (stretches == 0) {
    engine::log("CourseRun " + object().path() + ": no stretches; the course has no finish");
    // A finish this far down the z axis is out of reach in practice, so update() does not end the
    // ride there.
    finishZ_ = -1e9f;
    return;
  }
  // With 5 stretches, level 5 gives index 4 and level 6 gives 0 again. A stored level of 0 or less
  // is treated like level 1.
  const size_t k = static_cast<size_t>(std::max(level_ - 1, 0)) % stretches;
  finishZ_ = stretchFinish[k];
  if (engine::Object* v = vehicle.get()) v->setPosition({startX, startY, stretchStart[k]});
  if (engine::Object* f = finishLine.get()) {
    glm::vec3 p = f->position();
    f->setPosition({p.x, p.y, finishZ_});
  }
}

void CourseRun::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CourseRun::update() {
  if (outcome_ != Outcome::Riding) return;
  engine::Object* v = vehicle.get();
  if (!v) {
    fail("the vehicle is gone");
    return;
  }
  if (shown(failedPanel)) {  // put up by a bullet's hit
    fail("a bullet hit the helicopter");
    return;
  }
  const glm::vec3 p = v->position();
  // Tested before the finish, so a vehicle that has dropped too low beyond the line still fails.
  if (p.y < fallHeight) {
    fail("the vehicle fell off the course");
    return;
  }
  if (p.z <= finishZ_) {
    finish();
    return;
  }
  // Rounding up turns 12.3 into 13 and keeps the display at 1 or more until the line is reached.
  // The text is rebuilt only when this whole number changes.
  const int metres = static_cast<int>(std::ceil(p.z - finishZ_));
  if (metres != shownMetres_) {
    shownMetres_ = metres;
    setText(progressText, "Level " + std::to_string(level_) + "   " + std::to_string(metres) +
                              " m to the finish");
  }
}

void CourseRun::freeze(bool on) {
  world().time().timeScale = on ? 0.0f : 1.0f;
  world().time().masterVolume = on ? 0.0f : 1.0f;
}

void CourseRun::finish() {
  outcome_ = Outcome::Finished;
  // A finished level opens the next one on its list; the count never goes down.
  auto& store = GameStore::get("CourseRun");
  const std::string_view key = forest() ? keys::ForestLevelUnlocked : keys::TrainLevelUnlocked;
  const int open = store.getInt(key, 1);
  // Finishing level 3 with 3 open stores 4; replaying level 2 with 6 open leaves 6.
  if (open < level_ + 1) store.setInt(key, level_ + 1);
  setText(completeText, std::string(forest() ? "Forest" : "Train") + " level " +
                            std::to_string(level_ + 1) + " is open");
  engine::log("course complete: " + world().scenes().activeName() + " level " +
              std::to_string(level_));
  setText(progressText, "Finished!");
  if (engine::Object* p = completePanel.get()) p->setActive(true);
  freeze(true);
}

void CourseRun::fail(const std::string& why) {
  // The first outcome stands: a later call cannot replace the reason or turn a finished ride into
  // a failed one.
  if (outcome_ != Outcome::Riding) return;
  outcome_ = Outcome::Failed;
  reason_ = why;
  engine::log("course failed: " + why);
  std::string shownWhy = why;
  if (!shownWhy.empty()) shownWhy[0] = static_cast<char>(std::toupper(shownWhy[0]));
  setText(failText, shownWhy);
  if (engine::Object* p = failedPanel.get()) p->setActive(true);
  freeze(true);
}

void CourseRun::restart() { world().scenes().load(world().scenes().activeName()); }

void CourseRun::nextLevel() {
  auto& store = GameStore::get("CourseRun");
  // Must be stored before restart(), because the reloaded course takes its level from here.
  store.setInt(forest() ? keys::forestLevelNumber : keys::TrainLevelNumber, level_ + 1);
  restart();
}

void CourseRun::home() { world().scenes().load(SceneCatalogue::MainMenu); }

void CourseRun::modeSelection() { world().scenes().load(SceneCatalogue::ModeSelectionMenu); }

void CourseRun::PauseGame() {
  if (outcome_ != Outcome::Riding) return;
  if (engine::Object* p = pausePanel.get()) p->setActive(true);
  freeze(true);
}

void CourseRun::ResumeGame() {
  if (engine::Object* p = pausePanel.get()) p->setActive(false);
  // Once the ride has ended the course stays frozen behind its result panel, even if the pause
  // panel is closed.
  if (outcome_ == Outcome::Riding) freeze(false);
}

}  // namespace game
