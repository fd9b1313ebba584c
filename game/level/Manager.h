#pragma once
// The controller of the household gameplay scene: the level being played, the carrying
// and task state, and the life of a level. One per gameplay scene, reached through
// Manager::instance. Its operations are wired to the panels' buttons, the checkpoint and
// trigger buttons, the mother's completion trigger and the level timer.
//
// State of a level (the panels show which one holds):
//   Objectives  scene load; time stopped, volume 0            -> ObjectivesOk: Playing
//   Playing     time 1, volume 1                              -> pause, completion, failure
//   Paused      PauseGame/PauseGame2; time stops (0.5 s later
//               when an interstitial is ready), volume 0      -> ResumeGame: Playing
//   Completing  LevelComplete / LevelCompleteMethod; time runs -> Complete
//   Complete    time stopped (runs on after a task-path ad)   -> restart, home, levelSelection
//   Failed      LevelFail; time unchanged, volume 0           -> revive: Playing

#include <vector>

#include "engine/components/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class Manager : public engine::Component {
 public:
  /// The scene's manager while it lives; empty before its creation and after its destruction.
  static engine::Handle<Manager> instance;

  engine::Handle<engine::Animator> PlayerAnim;
  /// Zero-based household level, 0..9, from the stored "SelectedLevel" at creation.
  int CurrentLevel = 0;
  engine::Handle<engine::Object> Complete;
  engine::Handle<engine::Object> failed;
  engine::Handle<engine::Object> pause;
  engine::Handle<engine::Object> pause2;
  engine::Handle<engine::Object> viewingAd;
  engine::Handle<engine::Object> DriveCarbtn;
  engine::Handle<engine::Object> pickup_box_btn;
  engine::Handle<engine::Object> drop_box_btn;
  engine::Handle<engine::Object> MotherControls;
  engine::Handle<engine::Object> CarControls;
  engine::Handle<engine::Object> LoadingImage;
  /// The complete panel's next-level button; hidden on the last level.
  engine::Handle<engine::Object> NextLevelButton;
  /// True while the mother carries something (selects her carrying animations).
  bool Carrying = false;
  std::vector<engine::Handle<engine::Object>> BoxesPickedArray;
  std::vector<engine::Handle<engine::Object>> BoxesDropedArray;
  int BoxGrabCount = 0;
  int BoxDropCount = 0;
  engine::Handle<engine::Object> Player_Box;
  int TaskCounter = 0;
  /// The checkpoint cube the mother stands in, or empty.
  engine::Handle<engine::Object> CurrentTrigger;
  engine::Handle<engine::Object> CarCam;
  engine::Handle<engine::Object> TPCam;
  bool NextisLast = false;
  engine::Handle<engine::Object> CarUI;
  engine::Handle<engine::Object> Env;
  /// The car as it stands where the mother left it: placed at the driven car and shown
  /// when she gets out, hidden when she drives again. Optional.
  engine::Handle<engine::Object> ParkedCar;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  /// Completion through a trigger: every object tagged "complete" with an Animator gets
  /// "cry" set, and the level completes `i` seconds of game time later (routine `wait`).
  void LevelComplete(int i);
  /// Waits `i` seconds of game time, then shows `Complete`, stops time and sound, raises
  /// the stored "Level" to "SelectedLevel" + 1 when it is lower, and logs "levelcomplete".
  engine::Routine wait(int i);

  /// Completion through the task path: stores "Level" + (CurrentLevel + 1) = 1, hides
  /// CarUI, and 2 s of game time later shows Complete and an ad break when one is ready.
  void LevelCompleteMethod();
  /// The routine of LevelCompleteMethod.
  engine::Routine levelcomplete_co();
  /// The time is up: hides CarUI, silences, shows the failed panel (time runs on).
  void LevelFail();
  /// The objectives panel's OK: game time and sound start.
  void ObjectivesOk();
  /// Shows the first pause panel and stops the game (0.5 s later when an ad is ready).
  void PauseGame();
  /// As PauseGame with the second pause panel.
  void PauseGame2();
  /// Delayed call of a pause with an ad: shows the interstitial and stops game time.
  void ShowAd();
  /// Delayed call of a task-path completion with an ad: shows the interstitial.
  void AdShow();
  /// Hides both pause panels; game time and sound run again.
  void ResumeGame();
  /// Loads the gameplay scene again (build position 3).
  void restart();
  /// Loads the main menu (build position 1) behind the loading picture; time and sound on.
  void home();
  /// Loads the household level selection (build position 2).
  void levelSelection();
  /// The complete panel's next level: stores CurrentLevel + 1 under "SelectedLevel", as
  /// the level grid does, and loads "Gameplay"; after the last level, the grid.
  void nextLevel();

  /// The interaction button of a checkpoint cube: runs the next task of the level while
  /// the mother stands in a cube (CurrentTrigger); otherwise nothing.
  void CheckTaskManager();
  /// The task routine: removes the cube, runs task TaskCounter of the level's table and
  /// lights the next cube.
  engine::Routine CheckTaskManager_CO();
  /// Places the mother on the spot of the current task: the cube just used, or (level
  /// indices 4 to 9, first task) the level's VF_checkpoint; x and z of the spot, her own
  /// height, the spot's y and z angles.
  void SetPosRot();
  /// Sets "wakeup" on the animator of every object tagged "wakeup".
  void wakupeveryone();

  /// The pick-up button of a box spot: the mother lifts box BoxGrabCount (0.8 s).
  void PickUpBox();
  /// The drop button: box BoxGrabCount is delivered (0.8 s) when the mother carries a box
  /// and that drop place still waits for it; otherwise nothing happens. The second
  /// delivery completes the level.
  void DropBox();
  engine::Routine pickbox_co();
  engine::Routine dropbox_co();
  /// The drive button: the player gets into the car (and some levels run their task).
  void DriveCar();
  /// The leave-car button: the player gets out (the car view stays once NextisLast).
  void DriveOutCar();
  /// Shows ParkedCar where the driven car stands now (DriveOutCar's first step).
  void clearOfCheckpoints(engine::Object& car) const;
  void parkCar();

 private:
  void startPause(const engine::Handle<engine::Object>& panel);
  /// True when drop place `i` has had its box in this level.
  bool delivered(int i) const;
  /// Shows the delivered box of a drop place (child 0, left in the world on its own),
  /// hides its marker (child 1) and the place.
  void deliverInto(engine::Object& place);

  /// Indices of the drop places delivered in this level.
  std::vector<int> deliveredPlaces_;
};

}  // namespace game
