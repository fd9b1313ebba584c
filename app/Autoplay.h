#pragma once
// The autoplayer: plays one household level as a player would. Each frame it looks at
// what the screen offers (the panels, the buttons shown and their labels, the glowing
// checkpoint or box spot, whether the car is being driven), walks the mother there with
// the input axes along a navigation path (running: Shift and a move key held), drives the
// car where the goal is far, and presses the shown buttons through the UI hit test. It
// never calls the game's operations and never moves anyone by hand.
//
// With keys on it presses nothing by pointer: the Interact key (Enter) presses the shown
// action button and the focused button of a panel, and once in play it pauses with
// Escape and resumes with Escape.
//
// The run ends with 0 when the complete panel shows, 1 when the failed panel shows or
// when it gives up (no goal or no progress for a while), with one log line saying why.
// Every frame of play it also measures how well the camera shows the mother
// (MotherVisibility) and logs the level's figure when the run ends.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/HeadlessRunner.h"
#include "game/world/MotherVisibility.h"

class GameApp;

namespace engine {
class Object;
class Button;
}  // namespace engine

class Autoplay {
 public:
  /// Plays level index `level` (0..9) of the running app through `hooks`.
  Autoplay(GameApp& app, ScriptInputHooks hooks, int level, bool keys = false,
           bool measureSight = false);
  /// One frame's decisions, before the frame runs; the exit code once the run is over.
  std::optional<int> step();

 private:
  struct Shown {
    engine::Object* object;
    std::string label;
  };
  std::optional<int> finish(int code, const std::string& why);
  std::vector<Shown> shownButtons() const;
  const Shown* shown(const std::vector<Shown>& buttons, const std::string& label) const;
  engine::Object* goal() const;
  bool press(const Shown& b);
  /// Keys only: pauses with Escape once in play and resumes; true while doing so.
  bool pauseByKeys();
  void walkTo(engine::Object& me, glm::vec3 to);
  void driveTo(engine::Object& car, glm::vec3 to);
  void stand();
  void setAxes(float h, float v);
  void holdRunKeys(bool run, float v);
  glm::vec3 nextCorner(glm::vec3 from, glm::vec3 to);
  /// `point` moved away from walls within `clearance` metres (horizontal casts).
  glm::vec3 clearOfWalls(glm::vec3 point, float clearance) const;

  GameApp& app_;
  ScriptInputHooks hooks_;
  int level_;
  bool keys_ = false;
  bool measureSight_ = false;  // the visibility figure: rays every frame, so only when asked
  // Keys only: 0 before the pause, 1 paused (waiting for the panel), 2 resumed.
  int pauseStage_ = 0;
  long frames_ = 0;
  long sceneFrames_ = 0;
  int cooldown_ = 0;
  long idleFrames_ = 0;
  long lastProgressFrame_ = 0;
  const engine::Object* lastGoal_ = nullptr;
  std::vector<glm::vec3> path_;
  glm::vec3 pathGoal_{0.0f};
  long pathFrame_ = -1000;
  bool heldW_ = false, heldS_ = false, heldShift_ = false;
  long stuckFrames_ = 0;
  int reverseFrames_ = 0;
  float bestDistance_ = 1e9f;  // nearest the car came to its goal
  game::MotherVisibility sight_;
  std::string lastCover_;  // the shape last logged as covering the picture
};
