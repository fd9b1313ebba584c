/*
 * Runs a household level from scene load to its end: panels, time and sound, tasks, boxes and the
 * car. On the task path CheckTaskManager() takes the cube the mother stands in, runs the row of
 * the level script that TaskCounter selects, and lights the next cube. The script's steps call
 * back into this class, setting Carrying and NextisLast, placing the mother or completing the
 * level. Delivering the second box also completes it, through the same LevelCompleteMethod().
 * Pauses and task-path completions show an interstitial by a delayed call when one is ready, so
 * time may stop later than the panel appears, or not at all.
 */
#include "game/level/Manager.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/components/physics/BoxCollider.h"
#include "engine/components/render/ModelRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/ads/AdsManager.h"
#include "game/level/Level10_script.h"
#include "game/level/LevelScript.h"
#include "game/state/GameStore.h"
#include "game/state/HouseholdProgress.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"
#include "game/ui/TheLoadingScript.h"
#include "game/world/CheckpointCube.h"
#include "game/world/arrowLookat.h"

namespace game {

engine::Handle<Manager> Manager::instance;

namespace {

void setActive(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

void setTimeAndVolume(engine::Time& time, float scale, float volume) {
  time.timeScale = scale;
  time.masterVolume = volume;
}

// Without an ad stack in the run, no interstitial is ever ready.
bool menuAdReady() {
  AdsManager* ads = AdsManager::instance.get();
  return ads && ads->isMenuAdReadyToShow();
}

void showInterstitial() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->showChartBoostInterstial();
}

}  // namespace

void Manager::awake() {
  setActive(Env, true);
  instance = this;
  CurrentLevel = GameStore::get("Manager").getInt(keys::SelectedLevel);
  // On index 9, 9 + 1 reaches kLevels and there is no next level to offer.
  if (CurrentLevel + 1 >= LevelScript::kLevels) setActive(NextLevelButton, false);
  if (engine::Animator* a = PlayerAnim.get()) a->object().setActive(true);
}

void Manager::onEnable() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->RequestBanner();
}

void Manager::onDestroy() {
  // Another manager may have taken the instance in its awake() before this one is destroyed, and
  // its handle must stay.
  if (instance.get() == this) instance = nullptr;
}

void Manager::LevelComplete(int i) {
  for (engine::Object* o : world().findAllWithTag("complete"))
    if (auto* anim = o->get<engine::Animator>()) anim->SetBool("cry", true);
  startRoutine(wait(i));
}

engine::Routine Manager::wait(int i) {
  // The engine prefix is needed: inside the class a plain wait names this method.
  co_await engine::wait(i);
  if (Complete) Complete->setActive(true);
  world().time().timeScale = 0;
  world().time().masterVolume = 0;
  engine::SettingsStore& store = GameStore::get("Manager");
  int32_t selected = store.getInt(keys::SelectedLevel);
  // Progress is only raised. With 5 stored, finishing index 2 gives 3 and writes nothing, while
  // finishing index 5 stores 6.
  if (store.getInt(keys::Level) < selected + 1) store.setInt(keys::Level, selected + 1);
  engine::log("levelcomplete");
}

// --- the task path, failure, pause --------------------------------------------------

void Manager::LevelCompleteMethod() { startRoutine(levelcomplete_co()); }

engine::Routine Manager::levelcomplete_co() {
  // Recorded before the wait, so the completion counts even if the scene is left before the panel
  // appears.
  recordTaskPathCompletion(GameStore::get("Manager"), CurrentLevel);
  setActive(CarUI, false);
  co_await engine::wait(2.0);
  setActive(Complete, true);
  world().time().masterVolume = 0;
  engine::log("levelcomplete");
  if (menuAdReady()) {
    setActive(viewingAd, true);
    // Unlike ShowAd(), AdShow() does not touch the time scale, so on this branch game time keeps
    // running behind the complete panel.
    invoke("AdShow", 0.5);
  } else {
    world().time().timeScale = 0;
  }
}

void Manager::AdShow() {
  showInterstitial();
  setActive(viewingAd, false);
}

void Manager::LevelFail() {
  setActive(CarUI, false);
  world().time().masterVolume = 0;
  setActive(failed, true);
}

void Manager::ObjectivesOk() { setTimeAndVolume(world().time(), 1, 1); }

void Manager::PauseGame() { startPause(pause); }

void Manager::PauseGame2() { startPause(pause2); }

// Sound stops at once on both branches. Time stops here only when no ad is ready; otherwise
// ShowAd() stops it after the interstitial call.
void Manager::startPause(const engine::Handle<engine::Object>& panel) {
  setActive(panel, true);
  world().time().masterVolume = 0;
  if (menuAdReady()) {
    setActive(viewingAd, true);
    // The call is known by this string: isInvoking() and cancelInvoke() in ResumeGame() must use
    // the same one, or a resume could not take the pending ad back.
    invoke("ShowAd", 0.5);
  } else {
    world().time().timeScale = 0;
  }
}

void Manager::ShowAd() {
  showInterstitial();
  setActive(viewingAd, false);
  world().time().timeScale = 0;
}

void Manager::ResumeGame() {
  // A resume inside the half second before a pause's ad must not be undone by that ad
  // stopping the game behind hidden panels.
  if (isInvoking("ShowAd")) {
    cancelInvoke("ShowAd");
    setActive(viewingAd, false);
  }
  setActive(pause, false);
  setActive(pause2, false);
  setTimeAndVolume(world().time(), 1, 1);
}

// The stored "SelectedLevel" is left as it is, so the reloaded scene reads the same level again.
void Manager::restart() { world().scenes().load(SceneCatalogue::GameplayPosition); }

void Manager::levelSelection() { world().scenes().load(SceneCatalogue::LevelSelectionPosition); }

void Manager::nextLevel() {
  const int next = CurrentLevel + 1;
  if (next >= LevelScript::kLevels) {
    levelSelection();
    return;
  }
  // Stored before the load, because the new scene's Manager::awake() and LevelHandler::start()
  // read the level from this key. From index 8 it stores 9; from index 9 the check above goes to
  // the level grid instead.
  GameStore::get("Manager").setInt(keys::SelectedLevel, next);
  world().scenes().load(SceneCatalogue::Gameplay);
  setTimeAndVolume(world().time(), 1, 1);
}

void Manager::home() {
  world().scenes().load(SceneCatalogue::MainMenuPosition);
  setActive(LoadingImage, true);
  if (TheLoadingScript* loading = TheLoadingScript::instance.get())
    loading->SceneIndex = SceneCatalogue::MainMenuPosition;
  setTimeAndVolume(world().time(), 1, 1);
}

// --- the task sequence --------------------------------------------------------------

void Manager::CheckTaskManager() {
  engine::Object* cube = CurrentTrigger.get();
  // A cube already taken (deactivated, its collider off, so no exit came) is no longer
  // one the mother stands in.
  if (!cube || !cube->activeInHierarchy()) return;
  if (auto* box = cube->get<engine::BoxCollider>()) box->setEnabled(false);
  startRoutine(CheckTaskManager_CO());
}

engine::Routine Manager::CheckTaskManager_CO() {
  // Copied before the wait, since CurrentTrigger may name another cube, or none, by the time the
  // routine resumes.
  engine::Handle<engine::Object> cube = CurrentTrigger;
  // Far too short to notice; it serves as a point of suspension before the cube is hidden, not as
  // a delay.
  co_await engine::wait(1e-22);
  if (engine::Object* c = cube.get()) c->setActive(false);
  LevelScript* script = LevelScript::scriptFor(CurrentLevel);
  // Level index 0 runs no task row here: its cube is hidden and nothing is logged.
  if (CurrentLevel != 0 && script) {
    // TaskCounter is both the row to run and the entry of the cube to light afterwards. At 0, row
    // 0 runs, then cube 0 is lit and the counter becomes 1, so pressing at cube 0 runs row 1.
    engine::RoutineRef task = startRoutine(script->RunTask(*this, TaskCounter));
    // RunTask() runs at once up to its first wait, so a row without waits has already finished and
    // there is nothing to await.
    if (task.running()) co_await task;
    // Looked up again because the task may have waited for seconds, and the script could have gone
    // in that time.
    script = LevelScript::scriptFor(CurrentLevel);
    const std::vector<engine::Handle<engine::Object>>* cubes =
        script ? script->checkpoints() : nullptr;
    if (cubes && TaskCounter >= 0 && TaskCounter < static_cast<int>(cubes->size())) {
      if (engine::Object* next = (*cubes)[static_cast<size_t>(TaskCounter)].get()) {
        next->setActive(true);
        // The counter moves on only when a next cube was really lit; past the end of the list, or
        // at an empty entry, it stays.
        TaskCounter += 1;
        if (arrowLookat* arrow = arrowLookat::instance.get()) arrow->target = next;
      }
    }
  } else if (CurrentLevel != 0) {
    engine::log("Manager: level " + std::to_string(CurrentLevel) +
                " has no level script in the scene");
  }
  co_await engine::wait(0);
}

// TaskCounter has already moved past the cube just used, hence the minus one: at 2 the spot is
// cube 1. At 0 the index is -1 and no cube fits, so levels 4 to 9 fall back to VF_checkpoint, and
// on the others the mother stays where she is.
void Manager::SetPosRot() {
  engine::Object* mother = MotherControls.get();
  LevelScript* script = LevelScript::scriptFor(CurrentLevel);
  if (!mother || !script) return;
  engine::Object* spot = nullptr;
  if (const auto* cubes = script->checkpoints()) {
    int k = TaskCounter - 1;
    if (k >= 0 && k < static_cast<int>(cubes->size()))
      spot = (*cubes)[static_cast<size_t>(k)].get();
  }
  if (!spot && CurrentLevel >= 4 && CurrentLevel <= 9) spot = script->vfCheckpoint();
  if (spot) LevelScript::placeOnSpot(*mother, *spot);
}

void Manager::wakupeveryone() {
  for (engine::Object* o : world().findAllWithTag("wakeup"))
    if (auto* anim = o->get<engine::Animator>()) anim->SetBool("wakeup", true);
}

// --- boxes and the car --------------------------------------------------------------

void Manager::PickUpBox() { startRoutine(pickbox_co()); }

void Manager::DropBox() { startRoutine(dropbox_co()); }

namespace {
// Only an index out of range is logged; an entry that exists but is empty comes back as nullptr
// without a message.
engine::Object* slot(const std::vector<engine::Handle<engine::Object>>& list, int i,
                     const char* what) {
  if (i >= 0 && i < static_cast<int>(list.size())) return list[static_cast<size_t>(i)].get();
  engine::log(std::string("Manager: no entry ") + std::to_string(i) + " in " + what);
  return nullptr;
}
}  // namespace

engine::Routine Manager::pickbox_co() {
  if (engine::Animator* a = PlayerAnim.get()) a->Play("PickupBox");
  co_await engine::wait(0.8);
  // Set only after the lifting animation, so a drop pressed during these 0.8 s finds empty arms
  // and does nothing.
  Carrying = true;
  setActive(Player_Box, true);
  // The same index is used in both lists: picking up box k hides entry k of the picked list and
  // shows drop place k.
  if (engine::Object* box = slot(BoxesPickedArray, BoxGrabCount, "BoxesPickedArray"))
    box->setActive(false);
  if (engine::Object* place = slot(BoxesDropedArray, BoxGrabCount, "BoxesDropedArray"))
    place->setActive(true);
}

void Manager::deliverInto(engine::Object& place) {
  engine::Object* box = place.child(0);
  engine::Object* marker = place.child(1);
  if (!box || !marker)
    engine::log("Manager: drop place " + place.path() +
                " needs two children (the box and its marker)");
  if (marker) marker->setActive(false);
  if (box) {
    box->setActive(true);
    // Detached, the delivered box stays when its drop place is hidden.
    glm::vec3 p = box->position();
    // Position and rotation are read before detaching and written back after it, so the box stays
    // where it stood whatever the change of parent does to them.
    glm::quat r = box->rotation();
    box->setParent(nullptr);
    box->setPosition(p);
    box->setRotation(r);
  }
  place.setActive(false);
}

bool Manager::delivered(int i) const {
  return std::find(deliveredPlaces_.begin(), deliveredPlaces_.end(), i) != deliveredPlaces_.end();
}

engine::Routine Manager::dropbox_co() {
  // Only a box in her arms is delivered, and only to a drop place that has not had its
  // box yet: a second press during the drop, or a press with empty arms, counts nothing.
  if (!Carrying) co_return;
  // Fixed before the wait, so the place, the delivery mark and the log line all speak of the same
  // box even if BoxGrabCount changes meanwhile.
  const int box = BoxGrabCount;
  engine::Handle<engine::Object> place = slot(BoxesDropedArray, box, "BoxesDropedArray");
  if (!place || delivered(box)) co_return;
  // The mark and the cleared Carrying both come before the wait. Set after it, a second press
  // within the 0.8 s would pass the checks and count the box twice.
  deliveredPlaces_.push_back(box);
  Carrying = false;
  if (engine::Animator* a = PlayerAnim.get()) a->Play("Dropbox");
  co_await engine::wait(0.8);
  setActive(Player_Box, false);
  if (engine::Object* p = place.get()) deliverInto(*p);
  BoxDropCount += 1;
  engine::log("Manager: box " + std::to_string(box) + " delivered (" +
              std::to_string(BoxDropCount) + " of 2)");
  // An exact match, so the level completes on the second delivery and a later one would not
  // complete it again.
  if (BoxDropCount == 2) {
    LevelCompleteMethod();
    engine::log("Level Complete");
  }
}

void Manager::DriveCar() {
  engine::Object* walking = MotherControls.get();
  // Hidden walking controls mean she is already driving, so a repeated press neither switches the
  // cameras nor runs a task again.
  if (walking && !walking->activeSelf()) return;
  setActive(MotherControls, false);
  setActive(ParkedCar, false);
  setActive(CarControls, true);
  setActive(CarCam, true);
  setActive(TPCam, false);
  // On level indices 1, 3, 4 and 9 getting in is itself a task, run only if CurrentTrigger still
  // names an active cube. Index 9 also hides its own garage car first.
  if (CurrentLevel == 9) {
    if (Level10_script* l = Level10_script::instance.get()) {
      if (engine::Object* parked = l->GarageCar.get()) parked->setActive(false);
    }
    CheckTaskManager();
  } else if (CurrentLevel == 1 || CurrentLevel == 3 || CurrentLevel == 4) {
    CheckTaskManager();
  }
}

// Needs both the parked car and the car controls, otherwise nothing happens. If no child carries a
// model, the parked car is still shown, starting from its previous position.
void Manager::parkCar() {
  engine::Object* parked = ParkedCar.get();
  engine::Object* controls = CarControls.get();
  if (!parked || !controls) return;
  // The driven car is the first child of the car controls that carries a model.
  for (const auto& c : controls->children()) {
    if (!c->get<engine::ModelRenderer>()) continue;
    parked->setPosition(c->position());
    parked->setRotation(c->rotation());
    break;
  }
  clearOfCheckpoints(*parked);
  parked->setActive(true);
}

// A car left on top of a checkpoint the mother has to walk onto would shut her out of it:
// set it down just behind, along its own heading, until the spot is clear.
void Manager::clearOfCheckpoints(engine::Object& car) const {
  constexpr float kClear = 3.4f;  // half the car's length and a stride onto the checkpoint
  glm::vec3 back = car.forward();
  back.y = 0.0f;
  // A car pointing straight up or down has no heading on the ground, and normalizing a vector of
  // nearly zero length would give unusable numbers.
  if (glm::length(back) < 1e-4f) return;
  back = -glm::normalize(back);
  for (CheckpointCube* cube : world().findAll<CheckpointCube>()) {
    engine::Object& spot = cube->object();
    if (!spot.activeInHierarchy()) continue;
    // A cube whose button is "LeaveCar" is used from the driving seat, so the parked car may stand
    // on it.
    if (cube->InteractButton && cube->InteractButton->name() == "LeaveCar") continue;
    // Each step is 0.25, so 40 of them move the car at most 10 units for one checkpoint. A car
    // standing exactly on the spot needs 14 steps: 13 give 3.25, still under 3.4, and 14 give 3.5.
    for (int i = 0; i < 40; ++i) {
      glm::vec3 d = car.position() - spot.position();
      d.y = 0.0f;
      if (glm::length(d) >= kClear) break;
      car.setPosition(car.position() + back * 0.25f);
    }
  }
}

void Manager::DriveOutCar() {
  engine::Object* walking = MotherControls.get();
  // The counterpart of the check in DriveCar(): visible walking controls mean she is already out.
  if (walking && walking->activeSelf()) return;
  // Once a task step has set NextisLast, the car view and controls stay, but the task below can
  // still run.
  if (!NextisLast) {
    parkCar();
    setActive(MotherControls, true);
    setActive(CarControls, false);
    setActive(CarCam, false);
    setActive(TPCam, true);
  }
  // On level indices 1 and 9 getting out asks for a task as well as getting in, so one drive can
  // use up two rows of the table.
  if (CurrentLevel == 1 || CurrentLevel == 9) CheckTaskManager();
}

}  // namespace game
