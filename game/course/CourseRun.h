#pragma once
// One ride of a course, from its start to its finish line: puts the vehicle (tag
// "bicycle") at the start of the chosen level's stretch, shows the distance left, and ends
// the ride. Crossing the finish (z at or below the stretch's finish) shows the complete
// panel and opens the next level of the course's list; a fall off the course, a stone's hit
// or the level-failed panel coming up (a bullet) shows the failed panel. Both freeze the
// course (time scale and volume 0), as the result panels of the game do.
//
// The level is the stored "forestLevelNumber" (forest list) or "TrainLevelNumber" (train
// list): level n rides stretch (n - 1) modulo the number of stretches, so the levels past
// the last stretch ride the course again, with what FromLevelSix adds from level 6 on.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CourseRun : public engine::Component {
 public:
  /// The running course, or nullptr.
  static CourseRun* instance;

  /// The vehicle; empty: the object tagged "bicycle", found when created.
  engine::ObjectRef vehicle;
  /// Which level list the course belongs to: "forest" or "train".
  std::string levelList = "forest";
  /// Per stretch, the z where the vehicle starts and the z of its finish line.
  std::vector<float> stretchStart;
  std::vector<float> stretchFinish;
  /// The vehicle's x and height at the start.
  float startX = 0.0f;
  float startY = 1.0f;
  /// Moved to the finish of the stretch.
  engine::ObjectRef finishLine;
  /// Below this height the vehicle has fallen off the course.
  float fallHeight = -20.0f;
  engine::ObjectRef completePanel;
  engine::ObjectRef failedPanel;
  engine::ObjectRef pausePanel;
  /// A text that says why the ride failed, one that says what the finish opened, and one
  /// with the level and the distance left.
  engine::ObjectRef failText;
  engine::ObjectRef completeText;
  engine::ObjectRef progressText;

  enum class Outcome { Riding, Finished, Failed };
  Outcome outcome() const { return outcome_; }
  const std::string& reason() const { return reason_; }
  /// The level number ridden (1 when nothing is stored).
  int level() const { return level_; }
  /// The z of this ride's finish line.
  float finishZ() const { return finishZ_; }

  void awake() override;
  void onDestroy() override;
  void update() override;

  /// Ends the ride as failed, once: `why` is logged and shown.
  void fail(const std::string& why);
  // Buttons of the panels.
  void restart();
  void nextLevel();
  void home();
  void modeSelection();
  void PauseGame();
  void ResumeGame();

 private:
  void finish();
  void freeze(bool on);
  bool forest() const { return levelList != "train"; }
  Outcome outcome_ = Outcome::Riding;
  std::string reason_;
  int level_ = 1;
  float finishZ_ = 0.0f;
  int shownMetres_ = -1;
};

}  // namespace game
