#pragma once
// The controller of the household gameplay scene: the level being played, the carrying
// and task state, and the life of a level. One per gameplay scene, reached through
// Manager::instance. (This file holds the level-completion path; the other operations
// of the level's life join it here.)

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

  void awake() override;
  void onDestroy() override;

  /// Completion through a trigger: every object tagged "complete" with an Animator gets
  /// "cry" set, and the level completes `i` seconds of game time later (routine `wait`).
  void LevelComplete(int i);
  /// Waits `i` seconds of game time, then shows `Complete`, stops time and sound, raises
  /// the stored "Level" to "SelectedLevel" + 1 when it is lower, and logs "levelcomplete".
  engine::Routine wait(int i);
};

}  // namespace game
